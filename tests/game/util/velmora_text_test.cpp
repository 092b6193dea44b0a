// Tests: game/util/velmora_text.cpp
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

// Feeds literal strings and numbers to the text helpers and compares exact results or exception
// types. Malformed text has to throw, and the kind of exception is part of the contract. Most
// cases are plain calls, but the random word test seeds the shared generator first, and the file
// test creates an engine and points the assets directory at a temporary folder before it reads.
TEST(VelmoraText, StringToVector2) {
    EXPECT_EQ(StringToVector2("(1.5, -2)"), engine::Vec2(1.5f, -2));
    EXPECT_EQ(StringToVector2("1.5,-2"), engine::Vec2(1.5f, -2));
    // Components after the second are ignored.
    EXPECT_EQ(StringToVector2("3,4,5"), engine::Vec2(3, 4));
    EXPECT_EQ(StringToVector2(" +0.25 , 1e2 "), engine::Vec2(0.25f, 100));
    // With no comma there is no second part to read, hence out_of_range; "1," below does have a
    // second part, but an empty one that isn't a number, hence invalid_argument.
    EXPECT_THROW(StringToVector2("1.5"), std::out_of_range);
    EXPECT_THROW(StringToVector2("()"), std::out_of_range);
    EXPECT_THROW(StringToVector2("1.5, 2)"), std::invalid_argument);  // a lone ')' stays and spoils y
    EXPECT_THROW(StringToVector2("(a, 2)"), std::invalid_argument);
    EXPECT_THROW(StringToVector2("1,"), std::invalid_argument);
}

TEST(VelmoraText, StringToFloatAndBack) {
    // A comma is a decimal separator, not a thousands mark, so "1,000.5" below has two separators
    // and throws.
    EXPECT_FLOAT_EQ(StringToFloat("2,5"), 2.5f);
    EXPECT_FLOAT_EQ(StringToFloat("-0.125"), -0.125f);
    EXPECT_THROW(StringToFloat("1,000.5"), std::invalid_argument);
    EXPECT_THROW(StringToFloat(""), std::invalid_argument);
    EXPECT_THROW(StringToFloat("12abc"), std::invalid_argument);
}

// Reference: Python's format(x, ".7G") on the float32 value (struct.pack("f")), which lays out
// the general format the same way: plain for exponents -4..6, at least two exponent digits.
TEST(VelmoraText, FloatToStringIsTheGeneralFormatWithSevenDigits) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {2.5f, "2.5"},
        {-3.0f, "-3"},
        {0.1f, "0.1"},
        {3.14159265f, "3.141593"},
        {1.0000001f, "1"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {1e7f, "1E+07"},
        {16777216.0f, "1.677722E+07"},
        {12345678.0f, "1.234568E+07"},
        {99999995.0f, "9.999999E+07"},
        {123456789.0f, "1.234568E+08"},
        {3.4028235e38f, "3.402823E+38"},
        {0.0001f, "0.0001"},
        {0.00012345678f, "0.0001234568"},
        {1e-5f, "1E-05"},
        {-1e-5f, "-1E-05"},
        {1e-45f, "1.401298E-45"},
    };
    // Digits are rounded from the stored float, not from the literal: the nearest float to
    // 99999995 is 99999992, which gives 9.999999E+07 and not 1E+08.
    for (const Case& c : cases) EXPECT_EQ(FloatToString(c.value), c.text) << c.text;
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
        {R"(\cA\ca\c[\c_)", "\x01\x01\x1B\x1F"},
        {R"(\ud83c!)", "\xEF\xBF\xBD!"},  // half a pair: the replacement character
        {R"(\ude00\ud83dx)", "\xEF\xBF\xBD\xEF\xBF\xBDx"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeString(c.in), std::string(c.out)) << c.in;
    // The result ends in a NUL byte, so the expected string needs an explicit length; a plain C
    // string in the table above would stop short of it.
    EXPECT_EQ(DecodeString(R"(\x41\101\0)"), std::string("AA\0", 3));
}

TEST(VelmoraText, DecodeStringRejectsMalformedEscapes) {
    // Covers hex digits that are wrong or too few, an unknown escape letter, a backslash at the
    // very end, a digit that isn't octal, and \c followed by a digit or by nothing.
    for (const char* bad :
         {R"(\uzzzz)", R"(\u12)", R"(\u12g4)", R"(\xg1)", R"(\q)", R"(end\)", R"(\8)", R"(\c1)", R"(\c)"}) {
        EXPECT_THROW(DecodeString(bad), std::invalid_argument) << bad;
    }
}

TEST(VelmoraText, GenerateRandomWord) {
    // A fixed seed repeats the same draws, so the checks on seen characters can't pass one run and
    // fail the next.
    engine::Random::Seed(21);
    EXPECT_EQ(GenerateRandomWord(0), "");
    EXPECT_EQ(GenerateRandomWord(-4), "");
    std::set<char> seen;
    for (int i = 0; i < 40; ++i) {
        const std::string word = GenerateRandomWord(25);
        ASSERT_EQ(word.size(), 25u);
        for (char c : word) {
            // isalnum is undefined for negative values, which a plain char can hold.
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
    // Binary mode keeps the line ends exactly as written on each platform, and the temporary
    // stream closes at the end of the statement, so the file is complete before it is read.
    std::ofstream(dir.path() / "names.txt", std::ios::binary) << "Ana\r\nBo\r\n\r\nCy\nDee\r\n";
    engine::Engine engine;
    engine::Resources::SetAssetsDir(dir.path());
    // The empty line between two CRLFs and the one after the last are dropped, while a lone \n
    // stays inside its line.
    EXPECT_EQ(GetLinesFromFile("names.txt"), (std::vector<std::string>{"Ana", "Bo", "Cy\nDee"}));
    EXPECT_THROW(GetLinesFromFile("missing.txt"), engine::AssetError);
}

}  // namespace
}  // namespace game
