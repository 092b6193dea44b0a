/*
 * Converts between float colours and hexadecimal text. RGBToHex sends each channel through ToByte;
 * HexToColor tries the name table first, then reads digits into whole bytes and divides them by
 * 255 together. RGBToHex writes no '#', so its output needs one in front before HexToColor will
 * read it.
 */
#include "game/util/velmora_color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include <fmt/format.h>

#include "game/util/math_util.h"

namespace game::VelmoraUtils {

namespace {

// Clamping before scaling keeps the result within two hex digits. A component of 0.5 scales to
// 127.5, which rounds to the even 128, "80".
int ToByte(float component) {
    return static_cast<int>(MathUtil::RoundHalfToEven(MathUtil::Clamp(component, 0.0f, 1.0f) * 255.0f));
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

struct NamedColor {
    std::string_view name;
    engine::Color color;
};

constexpr std::array<NamedColor, 12> kNamedColors{{
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 128 / 255.0f, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"orange", {1, 165 / 255.0f, 0, 1}},
    {"clear", {0, 0, 0, 0}},
}};

// Equal sizes are checked first, so the walk over b stays in range. The casts matter because
// tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

engine::Color GetColorWithAlpha(engine::Color color, float alpha) {
    return {color.x, color.y, color.z, alpha};
}

std::string RGBToHex(engine::Color color, bool includeAlpha) {
    std::string hex = fmt::format("{:02X}{:02X}{:02X}", ToByte(color.x), ToByte(color.y), ToByte(color.z));
    if (includeAlpha) hex += fmt::format("{:02X}", ToByte(color.w));
    return hex;
}

// Failure returns the same value as the name "clear", so a caller cannot tell the two apart from
// the result.
engine::Color HexToColor(std::string_view hex) {
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoringCase(hex, named.name)) return named.color;
    }
    const engine::Color failure{0, 0, 0, 0};
    if (hex.empty() || hex.front() != '#') return failure;
    const std::string_view digits = hex.substr(1);
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return failure;

    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 255 and is overwritten only when the text has a fourth channel.
    std::array<int, 4> bytes{0, 0, 0, 255};
    for (std::size_t c = 0; c < channels; ++c) {
        if (shortForm) {
            const auto d = HexDigit(digits[c]);
            if (!d) return failure;
            // Multiplying by 17 repeats the digit, as d * 16 + d: "#F80" gives 255, 136, 0.
            bytes[c] = *d * 17;  // "F" stands for "FF"
        } else {
            const auto hi = HexDigit(digits[2 * c]);
            const auto lo = HexDigit(digits[2 * c + 1]);
            if (!hi || !lo) return failure;
            bytes[c] = *hi * 16 + *lo;
        }
    }
    return engine::Color(bytes[0], bytes[1], bytes[2], bytes[3]) / 255.0f;
}

}  // namespace game::VelmoraUtils
