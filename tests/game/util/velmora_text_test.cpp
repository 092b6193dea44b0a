#include "game/util/velmora_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <stdexcept>

#include "engine/core/asset_error.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using namespace VelmoraUtils;

TEST(VelmoraText, StringToVector2) {
    EXPECT_EQ(StringToVector2("(1.5, -2)"), engine::Vec2(1.5f, -2));
    EXPECT_EQ(StringToVector2("1.5,-2"), engine::Vec2(1.5f, -2));
    EXPECT_EQ(StringToVector2("3,4,5"), engine::Vec2(3, 4));
    EXPECT_EQ(StringToVector2(" +0.25 , 1e2 "), engine::Vec2(0.25f, 100));
    EXPECT_THROW(StringToVector2("1.5"), std::out_of_range);
    EXPECT_THROW(StringToVector2("()"), std::out_of_range);
    EXPECT_THROW(StringToVector2("1.5, 2)"), std::invalid_argument);  // a lone ')' stays and spoils y
    EXPECT_THROW(StringToVector2("(a, 2)"), std::invalid_argument);
    EXPECT_THROW(StringToVector2("1,"), std::invalid_argument);
}

TEST(VelmoraText, StringToFloatAndBack) {
    EXPECT_FLOAT_EQ(StringToFloat("2,5"), 2.5f);
    EXPECT_FLOAT_EQ(StringToFloat("-0.125"), -0.125f);
    EXPECT_THROW(StringToFloat("1,000.5"), std::invalid_argument);
    EXPECT_THROW(StringToFloat(""), std::invalid_argument);
    EXPECT_THROW(StringToFloat("12abc"), std::invalid_argument);
    EXPECT_EQ(FloatToString(2.5f), "2.5");
    EXPECT_EQ(FloatToString(3.14159265f), "3.141593");
    EXPECT_EQ(FloatToString(-3.0f), "-3");
}

TEST(VelmoraText, DecodeString) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {R"(caf\u00e9)", "caf\xC3\xA9"},
        {R"(\U0041\u0042)", "AB"},
        {R"(\ud83d\ude00!)", "\xF0\x9F\x98\x80!"},
        {R"(line\nnext\ttab)", "line\nnext\ttab"},
        {R"(back\\slash \"q\")", "back\\slash \"q\""},
        {R"(\u005cn)", "\n"},  // the decoded backslash starts an escape of its own
        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeString(c.in), std::string(c.out)) << c.in;
    EXPECT_EQ(DecodeString(R"(\x41\101\0)"), std::string("AA\0", 3));
}

TEST(VelmoraText, DecodeStringRejectsMalformedEscapes) {
    for (const char* bad : {R"(\uzzzz)", R"(\u12)", R"(\u12g4)", R"(\ud83d)", R"(\ude00)", R"(\ud83dx)",
                            R"(\xg1)", R"(\q)", R"(end\)", R"(\8)"}) {
        EXPECT_THROW(DecodeString(bad), std::invalid_argument) << bad;
    }
}

TEST(VelmoraText, RemoveSpecialCharacters) {
    const std::string text = "H\xC3\xA9llo, w\x01orld!\t\xEE\x80\x80\xC2\x85 \xE6\x97\xA5 42\xFF";
    EXPECT_EQ(RemoveSpecialCharacters(text), "H\xC3\xA9llo, world!\t \xE6\x97\xA5 42");
    EXPECT_EQ(RemoveAllSpecialCharacters(text),
              "H\xC3\xA9lloworld\xE6\x97\xA5"
              "42");
    EXPECT_EQ(RemoveSpecialCharacters("a b c"), "a b c");
    EXPECT_EQ(RemoveAllSpecialCharacters("a b c"), "abc");
    EXPECT_EQ(RemoveSpecialCharacters("\xC0\x80 \xED\xA0\x80"), " ");  // overlong NUL, encoded surrogate
}

TEST(VelmoraText, GenerateRandomWord) {
    engine::Random::Seed(21);
    EXPECT_EQ(GenerateRandomWord(0), "");
    EXPECT_EQ(GenerateRandomWord(-4), "");
    std::set<char> seen;
    for (int i = 0; i < 40; ++i) {
        const std::string word = GenerateRandomWord(25);
        ASSERT_EQ(word.size(), 25u);
        for (char c : word) {
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
            seen.insert(c);
        }
    }
    // Both cases and digits turn up over a thousand draws.
    EXPECT_TRUE(seen.count('a') || seen.count('b'));
    EXPECT_TRUE(seen.count('A') || seen.count('B'));
    EXPECT_TRUE(seen.count('0') || seen.count('1'));
}

TEST(VelmoraText, GetLinesFromFileSplitsOnCrLfOnly) {
    TempDir dir;
    std::ofstream(dir.path() / "names.txt", std::ios::binary) << "Ana\r\nBo\r\n\r\nCy\nDee\r\n";
    engine::Engine engine;
    engine::Resources::SetAssetsDir(dir.path());
    EXPECT_EQ(GetLinesFromFile("names.txt"), (std::vector<std::string>{"Ana", "Bo", "Cy\nDee"}));
    EXPECT_THROW(GetLinesFromFile("missing.txt"), engine::AssetError);
}

}  // namespace
}  // namespace game
