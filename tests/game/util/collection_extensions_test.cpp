// Tests: game/util/collection_extensions.h
#include "game/util/collection_extensions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <ranges>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/random.h"

namespace game {
namespace {

TEST(CollectionExtensions, EndsAndMiddle) {
    const std::vector<int> four{10, 11, 12, 13};
    const std::array<int, 5> five{20, 21, 22, 23, 24};
    const std::vector<int> one{7};
    EXPECT_EQ(FirstElement(four), 10);
    EXPECT_EQ(LastElement(four), 13);
    // An even count has two middles and the lower one is taken: index (4 - 1) / 2 = 1 gives 11.
    // Five elements give index 2.
    EXPECT_EQ(MiddleElement(four), 11);
    EXPECT_EQ(MiddleElement(five), 22);
    EXPECT_EQ(MiddleElement(one), 7);
    EXPECT_EQ(LastElement(std::span<const int>(five).first(2)), 21);
}

TEST(CollectionExtensions, NothingIsNullForPointersAndEmptyOptionalOtherwise) {
    const std::vector<int> noInts;
    const std::vector<const std::string*> noPointers;
    // The return type follows the element type. A pointer already has null to say nothing was
    // found; other elements are wrapped in an optional, so that a real 0 differs from no result.
    static_assert(std::is_same_v<decltype(LastElement(noPointers)), const std::string*>);
    static_assert(std::is_same_v<decltype(LastElement(noInts)), std::optional<int>>);
    static_assert(std::is_same_v<Maybe<std::string>, std::optional<std::string>>);
    EXPECT_EQ(LastElement(noPointers), nullptr);
    EXPECT_FALSE(FirstElement(noInts).has_value());
    EXPECT_FALSE(MiddleElement(noInts).has_value());
    EXPECT_FALSE(FindWithCondition(noInts, [](int) { return true; }).has_value());
}

TEST(CollectionExtensions, PickRandomCoversTheListAndEmptyDrawsNothing) {
    const std::vector<std::string> names{"ana", "bo", "cy"};
    engine::Random::Seed(11);
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) seen.insert(*PickRandom(names));
    EXPECT_EQ(seen.size(), 3u);

    // The first number after seeding is noted, the generator is seeded again, and the empty pick
    // must leave that same number next in line.
    engine::Random::Seed(11);
    const int expected = engine::Random::Range(0, 1000);
    engine::Random::Seed(11);
    EXPECT_FALSE(PickRandom(std::vector<std::string>{}).has_value());
    EXPECT_EQ(engine::Random::Range(0, 1000), expected);
}

TEST(CollectionExtensions, Filters) {
    const std::vector<int> v{1, 2, 3, 4, 5, 6};
    auto even = [](int x) { return x % 2 == 0; };
    EXPECT_EQ(FindAll(v, even), (std::vector<int>{2, 4, 6}));
    // The first match in list order.
    EXPECT_EQ(FindWithCondition(v, even), 2);
    engine::Random::Seed(2);
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(even(*PickRandomWithCondition(v, even)));
    EXPECT_FALSE(PickRandomWithCondition(v, [](int x) { return x > 9; }).has_value());
}

TEST(CollectionExtensions, ShuffleKeepsElementsAndLeavesTinyListsAlone) {
    engine::Random::Seed(4);
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8, 9};
    Shuffle(v);
    // A fair shuffle may return the input order, about once in 9! = 362880 runs; the fixed seed
    // makes the outcome the same every time.
    EXPECT_NE(v, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Compared as multisets, so a lost or doubled element shows whatever the order.
    EXPECT_EQ(std::multiset<int>(v.begin(), v.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    engine::Random::Seed(4);
    const int expected = engine::Random::Range(0, 1000);
    engine::Random::Seed(4);
    std::vector<int> single{1};
    Shuffle(single);
    EXPECT_EQ(engine::Random::Range(0, 1000), expected);  // nothing was drawn
}

// Every ordering of four elements equally often: a shuffle that always moves every element, or
// draws j from a range one short, deals only some orderings or favours a few.
TEST(CollectionExtensions, ShuffleDealsEveryOrderingEquallyOften) {
    engine::Random::Seed(11);
    // Four elements have 4! = 24 orderings, so a fair shuffle deals each about 1000 times.
    constexpr int kShuffles = 24'000;
    std::map<std::vector<int>, int> dealt;
    for (int i = 0; i < kShuffles; ++i) {
        std::vector<int> v{0, 1, 2, 3};
        Shuffle(v);
        ++dealt[v];
    }
    // Checked first because the sum below visits only orderings that were dealt, and one never
    // dealt would add nothing. Drawing j from a range one short would give 3 * 2 * 1 = 6
    // orderings.
    ASSERT_EQ(dealt.size(), 24u);
    const double expected = kShuffles / 24.0;
    double chiSquare = 0;
    // An ordering dealt 1030 times adds 30 * 30 / 1000 = 0.9.
    for (const auto& [order, count] : dealt) chiSquare += (count - expected) * (count - expected) / expected;
    // With 23 degrees of freedom a fair shuffle passes 70 about once in a million runs; the seed
    // is fixed, so the figure is too and the test cannot flake.
    EXPECT_LT(chiSquare, 70.0);
}

TEST(CollectionExtensions, ReduceListAndAddUnique) {
    // Zero and negative limits both empty the list.
    for (int max : {0, -3}) {
        std::vector<int> v{1, 2, 3};
        ReduceList(v, max);
        EXPECT_TRUE(v.empty()) << max;
    }
    std::vector<int> v{1, 2, 3};
    ReduceList(v, 2);
    EXPECT_EQ(v, (std::vector<int>{1, 2}));
    // A limit above the size neither grows nor cuts the list.
    ReduceList(v, 5);
    EXPECT_EQ(v.size(), 2u);

    std::vector<std::string> u;
    EXPECT_TRUE(AddUnique(u, std::string("x")));
    EXPECT_FALSE(AddUnique(u, std::string("x")));
    EXPECT_EQ(u.size(), 1u);
}

TEST(CollectionExtensions, ToListCopiesAnySequenceInOrder) {
    EXPECT_EQ(ToList(std::views::iota(3, 6)), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(ToList(std::set<std::string>{"b", "a"}), (std::vector<std::string>{"a", "b"}));
    std::vector<int> source{1, 2};
    std::vector<int> copy = ToList(source);
    // Growing the copy must leave the source alone.
    copy.push_back(3);
    EXPECT_EQ(source.size(), 2u);
    EXPECT_TRUE(ToList(std::vector<float>{}).empty());
}

TEST(CollectionExtensions, MeanOfFloatsAndVectorsAndEmpty) {
    EXPECT_FLOAT_EQ(Mean(std::vector<float>{1, 2, 6}), 3);
    const engine::Vec3 m = Mean(std::vector<engine::Vec3>{{0, 0, 0}, {2, 4, -6}});
    EXPECT_EQ(m, engine::Vec3(1, 2, -3));
    // An empty list gives zero instead of the NaN that 0 / 0 would give.
    EXPECT_EQ(Mean(std::vector<float>{}), 0.0f);
    EXPECT_EQ(Mean(std::vector<engine::Vec3>{}), engine::Vec3(0));
}

}  // namespace
}  // namespace game
