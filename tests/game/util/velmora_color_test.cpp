// Tests: game/util/velmora_color.cpp
#include "game/util/velmora_color.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using namespace VelmoraUtils;

// Converts colours to hex text and back. Out-of-range components are clamped when written, and
// text that cannot be read gives transparent black instead of an error.
TEST(VelmoraColor, RGBToHex) {
    EXPECT_EQ(RGBToHex(engine::colors::red), "FF0000");
    EXPECT_EQ(RGBToHex(engine::colors::red, true), "FF0000FF");
    // 2 is clamped to FF and -1 to 00; 0.5 * 255 = 127.5 rounds up to 80 in hex.
    EXPECT_EQ(RGBToHex({2, -1, 0.5f, 0}, true), "FF008000");
    EXPECT_EQ(GetColorWithAlpha(engine::colors::cyan, 0.25f), engine::Color(0, 1, 1, 0.25f));
}

TEST(VelmoraColor, HexToColor) {
    struct Case {
        const char* text;
        engine::Color color;
    } cases[] = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#ff000080", {1, 0, 0, 128 / 255.0f}},
        {"#F00", {1, 0, 0, 1}},
        {"#0F08", {0, 1, 0, 136 / 255.0f}},
        {"Orange", {1, 165 / 255.0f, 0, 1}},
        {"clear", {0, 0, 0, 0}},
        {"FF0000", {0, 0, 0, 0}},
        {"#FF00", {1, 1, 0, 0}},
        {"#GG0000", {0, 0, 0, 0}},
        {"#FF00000", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"#", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const engine::Color got = HexToColor(c.text);
        // Three or four digits are shorthand, each one doubled: #0F08 has alpha 88 in hex, 136. So
        // #FF00 is valid, a yellow with alpha 0.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.color[i], 1e-6f) << c.text << " component " << i;
    }
    EXPECT_EQ(RGBToHex(HexToColor("#12AB7F"), false), "12AB7F");
}

}  // namespace
}  // namespace game
