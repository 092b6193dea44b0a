// Tests: game/util/number_format.cpp
#include "game/util/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game {
namespace {

// Pins the exact text of the number formatters, since a changed digit, sign or exponent would be
// visible to whoever reads the string. The cases centre on rounding, on zero and its sign, and on
// where plain notation gives way to an exponent.
TEST(NumberFormat, Fixed) {
    struct Case {
        double value;
        // The sign goes when the rounded digits are all zero: -0.001 with two decimals is "0.00".
        // The exact tie 0.5 rounds to the even 0.
        int decimals;
        const char* text;
    } cases[] = {
        {2.345, 2, "2.35"}, {2.344, 2, "2.34"},  {3, 2, "3.00"},   {-1.5, 1, "-1.5"},
        {0.04, 1, "0.0"},   {-0.001, 2, "0.00"}, {-0.0, 1, "0.0"}, {1234567.891, 2, "1234567.89"},
        {9.99, 0, "10"},    {-10, 2, "-10.00"},  {0.5, 0, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
}

TEST(NumberFormat, ZeroPadded) {
    EXPECT_EQ(FormatZeroPadded(0, 3), "000");
    EXPECT_EQ(FormatZeroPadded(7, 3), "007");
    EXPECT_EQ(FormatZeroPadded(1234, 3), "1234");
    // The width counts digits only; the sign comes on top.
    EXPECT_EQ(FormatZeroPadded(-5, 3), "-005");
    // This value has no positive counterpart in long long, so negating it to get the digits would
    // overflow.
    EXPECT_EQ(FormatZeroPadded(std::numeric_limits<long long>::min(), 3), "-9223372036854775808");
}

TEST(NumberFormat, GeneralIsShortestRoundTrip) {
    struct Case {
        // The float nearest to 123456789 is 123456792. Eight digits are enough to identify it, so
        // the ninth is written as 0.
        float value;
        const char* text;
    } cases[] = {
        {2.35f, "2.35"},
        {0.5f, "0.5"},
        {3.0f, "3"},
        {-0.25f, "-0.25"},
        {0.0f, "0"},
        {100.0f, "100"},
        {1e7f, "10000000"},
        {0.1f, "0.1"},
        {1.0000001f, "1.0000001"},
        {0.0001f, "0.0001"},
        {0.00001f, "0.00001"},
        {1e-6f, "1E-06"},
        {1e15f, "1E+15"},
        {123456789.0f, "123456790"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {std::nanf(""), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.text;
}

TEST(NumberFormat, GeneralWithSignificantDigitLimit) {
    EXPECT_EQ(FormatGeneral(1.0000001f, 7), "1");
    EXPECT_EQ(FormatGeneral(3.14159265f, 7), "3.141593");
    // The limit also moves the switch to an exponent: the same value prints plainly without it.
    EXPECT_EQ(FormatGeneral(123456789.0f, 7), "1.234568E+08");
    EXPECT_EQ(FormatGeneral(2.5f, 7), "2.5");
}

}  // namespace
}  // namespace game
