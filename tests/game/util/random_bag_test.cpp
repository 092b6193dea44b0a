// Tests: game/util/random_bag.h
#include "game/util/random_bag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/random.h"

namespace game {
namespace {

// Checks a bag that hands out its elements in random order and starts a new pass once the current
// one is used up. Draw takes a run of elements and Sorted removes their order, so a pass can be
// compared with the given contents, duplicates included. The order comes from the engine's
// generator, which the tests seed to make it repeatable.
std::vector<std::string> Draw(RandomBag<std::string>& bag, int count) {
    std::vector<std::string> drawn;
    for (int i = 0; i < count; ++i) drawn.push_back(bag.NextElement());
    return drawn;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(RandomBag, EveryPassHandsOutEachElementOnce) {
    // Equal elements count separately, so "A" must come twice in each pass of the second set.
    const std::vector<std::vector<std::string>> contents = {{"A", "B", "C"}, {"A", "A", "B"}, {"solo"}};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        for (const auto& given : contents) {
            RandomBag<std::string> bag(given);
            const int n = static_cast<int>(given.size());
            // Drawing exactly n at a time stays in step with the bag's passes; an element carried
            // over into the next pass would break the comparison.
            for (int pass = 0; pass < 3; ++pass)
                EXPECT_EQ(Sorted(Draw(bag, n)), Sorted(given)) << "seed " << seed;
        }
    }
}

TEST(RandomBag, ShufflesDifferentlyAcrossPasses) {
    engine::Random::Seed(3);
    RandomBag<int> bag{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<std::vector<int>> passes;
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<int> order;
        for (int i = 0; i < 8; ++i) order.push_back(bag.NextElement());
        passes.push_back(order);
    }
    // Four identical orders of eight elements would mean no reshuffle at all.
    EXPECT_FALSE(std::all_of(passes.begin(), passes.end(), [&](const auto& p) { return p == passes[0]; }));
}

TEST(RandomBag, HonoursEditsToElements) {
    engine::Random::Seed(5);
    RandomBag<int> bag{1, 2, 3};
    bag.NextElement();
    // One element is already drawn and the new count is one, so the next draw starts a pass over
    // {9}.
    bag.elements = {9};  // the pass is now exhausted by the new count
    EXPECT_EQ(bag.NextElement(), 9);
    EXPECT_EQ(bag.NextElement(), 9);
}

TEST(RandomBag, EmptyBagThrows) {
    RandomBag<int> bag(std::vector<int>{});
    // An empty bag can be built; the error comes with the first draw.
    EXPECT_THROW(bag.NextElement(), std::out_of_range);
}

}  // namespace
}  // namespace game
