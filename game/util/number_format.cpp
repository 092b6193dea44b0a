/*
 * Builds number text from character conversions done in local buffers, with no state shared
 * between calls. The two floating-point formatters answer NaN and infinities before converting.
 * FormatFixed then only tidies the sign, while FormatGeneral takes the converted text apart and
 * rebuilds it.
 */
#include "game/util/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/charconv.h"

namespace game {

std::string FormatFixed(double value, int decimals) {
    if (decimals < 0 || decimals > 99)
        throw std::invalid_argument(fmt::format("FormatFixed: decimals {}", decimals));
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The largest double has 309 integer digits; with a sign, a point and 99 decimals that is 410
    // characters, so it fits.
    char buffer[512];
    const auto result =
        engine::ToChars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc{}) throw std::range_error("FormatFixed: value too long");
    std::string text(buffer, result.ptr);
    // The minus sign goes only when nothing but zeros and the point follow it; "-0.01" keeps its
    // sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string FormatZeroPadded(long long value, int digits) {
    // Through unsigned, so the most negative value keeps its digits.
    const unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
    std::string text = std::to_string(magnitude);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    // Added after padding, so the sign does not count toward the digits: -7 with 3 digits gives
    // "-007".
    if (value < 0) text.insert(0, 1, '-');
    return text;
}

std::string FormatGeneral(float value, int maxSignificant) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero also compares equal here, so it prints without a sign.
    if (value == 0.0f) return "0";

    // Scientific text gives the digits and the exponent; lay them out afresh.
    char buffer[64];
    // One digit stands before the point, hence the minus 1. The limit stops at 9 because nine
    // significant digits identify any float.
    const auto result = maxSignificant > 0
                            ? engine::ToChars(buffer, buffer + sizeof buffer, value,
                                              std::chars_format::scientific, std::min(maxSignificant, 9) - 1)
                            : engine::ToCharsShortest(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const bool negative = text.front() == '-';
    // For 1234.5 the text splits into digits "12345" and exponent 3, and the layout below puts the
    // point after the fourth digit.
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') digits += c;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    std::string out = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    // With a digit limit this is the general format proper: plain only for exponents from -4 to
    // one below the limit. The shortest form stays plain over the wider -5..14.
    const bool scientific =
        maxSignificant > 0 ? exponent < -4 || exponent >= maxSignificant : exponent < -5 || exponent >= 15;
    if (scientific) {
        out += digits[0];
        if (count > 1) out += "." + digits.substr(1);
        out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    } else if (exponent < 0) {
        // Digits "25" with exponent -3 get two zeros after the point: "0.0025".
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (count <= exponent + 1) {
        // Every digit lies before the point, so zeros fill the remaining places: "12" with
        // exponent 3 gives "1200".
        out += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
               digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
}

}  // namespace game
