#pragma once
// Text clean-up by Unicode general category, from ICU's character database. Kept apart from the
// other text helpers so that a build without ICU (the browser's) can leave this file out.

#include <string>
#include <string_view>

namespace game::VelmoraUtils {

// Works on the code points of UTF-8 text, keeping their order; malformed bytes always go. With
// the flag only letters and decimal digits survive. Without it white space, separators, symbols
// and punctuation stay too, and what goes is controls (bar white space such as tab and line
// feed), format characters (zero-width space, soft hyphen), combining marks, numbers that are
// not decimal digits (², Ⅻ), private-use and unassigned code points.
std::string RemoveSpecialCharacters(std::string_view input, bool removeAllSpecialCharacters = false);
std::string RemoveAllSpecialCharacters(std::string_view input);

}  // namespace game::VelmoraUtils
