/*
 * Builds from_chars and to_chars behaviour on top of the C conversion functions. Reading first
 * scans for the longest acceptable number, then hands a copy of exactly that text to strtof or
 * strtod, so the scanner decides what syntax is accepted. Writing formats into a local buffer with
 * snprintf and copies the result out if it fits.
 */
#include "engine/core/charconv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::detail {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Setting bit 0x20 lowercases ASCII letters in the input, so word itself must be given in
// lowercase.
bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(last - p) < n) return false;
    for (size_t i = 0; i < n; ++i)
        if ((p[i] | 0x20) != word[i]) return false;
    return true;
}

// The end of the longest prefix that from_chars' general format reads; `first` when none.
const char* ScanNumber(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    // The longer word is tried first; otherwise "infinity" would match "inf" and leave "inity"
    // unread.
    if (StartsWithNoCase(p, last, "infinity")) return p + 8;
    if (StartsWithNoCase(p, last, "inf")) return p + 3;
    if (StartsWithNoCase(p, last, "nan")) {
        p += 3;
        if (p < last && *p == '(') {
            const char* q = p + 1;
            while (q < last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
            // Without a closing parenthesis the number ends after "nan", and the parenthesis is
            // left unread.
            if (q < last && *q == ')') return q + 1;
        }
        return p;
    }
    const char* digitsStart = p;
    while (p < last && IsDigit(*p)) ++p;
    bool any = p > digitsStart;
    if (p < last && *p == '.') {
        const char* fraction = ++p;
        while (p < last && IsDigit(*p)) ++p;
        any = any || p > fraction;
    }
    // One digit on either side of the point is enough: "5." and ".5" are numbers, "-" and "." are
    // not.
    if (!any) return first;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        const char* exponent = q;
        while (q < last && IsDigit(*q)) ++q;
        // The exponent counts only if it has digits: "2e+" reads as 2, with the end at the 'e'.
        if (q > exponent) p = q;
    }
    return p;
}

template <typename T, typename Parse>
std::from_chars_result FromCharsWith(const char* first, const char* last, T& value, Parse parse) {
    const char* end = ScanNumber(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    // The C functions need a terminator, which the caller's range may lack. The copy also hides
    // what the scanner rejected: "0x10" is passed on as "0".
    const std::string text(first, end);
    errno = 0;
    const T parsed = parse(text.c_str());
    // ERANGE can also accompany a subnormal result, which is kept. On either error value is left
    // untouched.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

std::to_chars_result Put(char* first, char* last, const char* text, int length) {
    // Covers an snprintf failure as well as a short destination. No terminator is written; the
    // returned pointer marks the end.
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, std::errc()};
}

}  // namespace

std::from_chars_result PortableFromChars(const char* first, const char* last, float& value) {
    return FromCharsWith(first, last, value, [](const char* s) { return std::strtof(s, nullptr); });
}

std::from_chars_result PortableFromChars(const char* first, const char* last, double& value) {
    return FromCharsWith(first, last, value, [](const char* s) { return std::strtod(s, nullptr); });
}

std::to_chars_result PortableToChars(char* first, char* last, double value, std::chars_format format,
                                     int precision) {
    char text[512];
    const char* conversion = format == std::chars_format::fixed ? "%.*f" : "%.*e";
    return Put(first, last, text, std::snprintf(text, sizeof text, conversion, precision, value));
}

std::to_chars_result PortableToChars(char* first, char* last, float value, std::chars_format format,
                                     int precision) {
    if (precision >= 0 || format != std::chars_format::scientific)
        return PortableToChars(first, last, static_cast<double>(value), format, precision < 0 ? 8 : precision);
    // The fewest digits that read back as the same float; printf rounds each candidate correctly.
    char text[64];
    int length = 0;
    // For 0.1f the first try, "1e-01", already reads back equal. Nine significant digits identify
    // any float, so a finite value matches by digits = 8.
    for (int digits = 0; digits <= 9; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*e", digits, static_cast<double>(value));
        // NaN never compares equal to itself, so it needs its own test to stop the loop.
        if (std::isnan(value) || std::isinf(value) || std::strtof(text, nullptr) == value) break;
    }
    return Put(first, last, text, length);
}

}  // namespace engine::detail
