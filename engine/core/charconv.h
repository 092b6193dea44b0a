#pragma once
// Locale-free conversions between floating-point numbers and text, the way std::from_chars and
// std::to_chars do them. The browser build's libc++ has those for integers only; there the
// portable versions below stand in, giving the same results.

#include <charconv>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

namespace detail {
// strtof/strtod and snprintf behind from_chars/to_chars rules: no leading space or '+', no hex
// in the general format, out of range when the value overflows or underflows to zero.
std::from_chars_result PortableFromChars(const char* first, const char* last, float& value);
std::from_chars_result PortableFromChars(const char* first, const char* last, double& value);
// Fixed or scientific with a precision; for a float, precision < 0 asks for the shortest
// scientific text that reads back as the same float.
std::to_chars_result PortableToChars(char* first, char* last, double value, std::chars_format format,
                                     int precision);
std::to_chars_result PortableToChars(char* first, char* last, float value, std::chars_format format,
                                     int precision);
}  // namespace detail

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}
// Fixed or scientific text with `precision` digits after the point.
template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value, std::chars_format format, int precision) {
    return std::to_chars(first, last, value, format, precision);
}
// The shortest scientific text that reads back as `value`.
inline std::to_chars_result ToCharsShortest(char* first, char* last, float value) {
    return std::to_chars(first, last, value, std::chars_format::scientific);
}
#else
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_integral_v<T>) return std::from_chars(first, last, value);
    else return detail::PortableFromChars(first, last, value);
}
template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value, std::chars_format format, int precision) {
    return detail::PortableToChars(first, last, value, format, precision);
}
inline std::to_chars_result ToCharsShortest(char* first, char* last, float value) {
    return detail::PortableToChars(first, last, value, std::chars_format::scientific, -1);
}
#endif

// Reads the number that is the whole of `text`: false when it is empty, out of range, or has
// anything before or after the number.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = FromChars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace engine
