// Tests: engine/core/charconv.cpp
#include "engine/core/charconv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace engine {
namespace {

// The browser build's stand-ins give what the standard library gives here.
TEST(Charconv, PortableReadingMatchesFromChars) {
    // The list mixes whole numbers, texts read only in part (1e stops before the e, 0x1p3 at the
    // x), texts refused at once (a leading space or plus, an empty text, a lone minus) and values
    // out of float's range.
    for (const std::string text : {"0", "-0", "1.5", "3.14159274", ".5", "5.", "1e3", "2.5E-3", "1e", "12abc",
                                   " 1", "+1", "0x1p3", "inf", "-Infinity", "nan", "1e39", "1e-50", "", "-"}) {
        // Both start at 7, a value that no text here spells, so a reader that writes its result on
        // failure is caught below.
        float expected = 7, got = 7;
        const auto e = std::from_chars(text.data(), text.data() + text.size(), expected);
        const auto g = detail::PortableFromChars(text.data(), text.data() + text.size(), got);
        EXPECT_EQ(g.ec, e.ec) << "'" << text << "'";
        EXPECT_EQ(g.ptr - text.data(), e.ptr - text.data()) << "'" << text << "'";
        // NaN never equals itself, so for it only the error code and the end position are
        // compared.
        if (e.ec == std::errc() && !std::isnan(expected)) {
            EXPECT_EQ(got, expected) << "'" << text << "'";
        }
        if (e.ec != std::errc()) {
            EXPECT_EQ(got, 7) << "'" << text << "' changed the value";
        }
    }
}

TEST(Charconv, PortableWritingMatchesToChars) {
    const auto same = [](auto value, std::chars_format format, int precision) {
        char a[128], b[128];
        // A negative precision asks for the shortest form, which depends on the type: the cast
        // makes it the shortest for a float, since a double may need more digits.
        const auto e = precision < 0 ? std::to_chars(a, a + sizeof a, static_cast<float>(value), format)
                                     : std::to_chars(a, a + sizeof a, value, format, precision);
        const auto g = detail::PortableToChars(b, b + sizeof b, value, format, precision);
        // to_chars writes no terminating zero, so each text is bounded by the returned pointer.
        EXPECT_EQ(std::string(b, g.ptr), std::string(a, e.ptr)) << value << " precision " << precision;
    };
    for (double v : {0.0, -0.0, 0.125, 2.5, -1234.5678, 1e21, 3.0e-7}) {
        for (int p : {0, 2, 6}) {
            same(v, std::chars_format::fixed, p);
            same(v, std::chars_format::scientific, p);
        }
    }
    for (float v : {0.1f, 1.0f / 3, 16777216.0f, 3.4e38f, 1e-45f, -2.5f}) {
        same(v, std::chars_format::scientific, -1);  // the shortest text that reads back
        same(v, std::chars_format::scientific, 3);
    }
}

TEST(Charconv, ParseNumberTakesOnlyAWholeTextThatIsANumber) {
    struct Case {
        const char* text;
        bool taken;
        float value;
    };
    for (const Case& c : {Case{"2.5", true, 2.5f}, Case{"-7", true, -7}, Case{"", false, 0},
                          Case{"12abc", false, 0}, Case{" 1", false, 0}, Case{"1 ", false, 0},
                          Case{"1e39", false, 0}}) {
        float value = 0;
        // 12abc and a number with a trailing space start with a valid number but are refused,
        // because the text must be used up to its end.
        EXPECT_EQ(ParseNumber(c.text, value), c.taken) << "'" << c.text << "'";
        if (c.taken) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    int whole = 0;
    // This is 2^32, which would become 0 if it were cut to 32 bits instead of refused.
    EXPECT_FALSE(ParseNumber("4294967296", whole));
    EXPECT_FALSE(ParseNumber("1.5", whole));
    EXPECT_TRUE(ParseNumber("-2147483648", whole));
    // Written as a subtraction because 2147483648 does not fit an int, so the plain literal with a
    // minus would have a wider type.
    EXPECT_EQ(whole, -2147483647 - 1);
}

}  // namespace
}  // namespace engine
