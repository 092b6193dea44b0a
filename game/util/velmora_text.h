#pragma once
// Text parsing and clean-up. Numbers are read with '.' as the decimal point whatever the
// process locale; text is UTF-8.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace game::VelmoraUtils {

// "(1.5, -2)" or "1.5,-2": surrounding parentheses are dropped only as a pair; x and y are the
// first two comma-separated pieces (spaces around them allowed). Throws std::out_of_range with
// fewer than two pieces and std::invalid_argument for a piece that is not a number.
engine::Vec2 StringToVector2(std::string_view sVector);
// Every ',' is read as '.'. Throws std::invalid_argument on anything but a number.
float StringToFloat(std::string_view str);
// At most 7 significant digits, '.' as the decimal point ("2.5", "3.141593").
std::string FloatToString(float f);

// Replaces every \uXXXX (any case of the u) by its character, joining surrogate pairs, then
// resolves the remaining backslash escapes: \a \b \e \f \n \r \t \v, \xHH, octal \ooo, and a
// backslash before any other punctuation or space stands for that character. Throws
// std::invalid_argument for a malformed \u or \x escape, a lone surrogate, an unknown letter
// or digit escape, or a trailing backslash.
std::string DecodeString(std::string_view str);

// Works on code points. ASCII is classified exactly; every other code point from U+00A0 counts
// as a letter, except private-use ones. C0 and C1 controls (bar tab, line feed, vertical tab,
// form feed, carriage return), private-use code points and malformed UTF-8 bytes are always
// dropped. Without the flag, ASCII space, punctuation and symbols are kept; with it only
// letters and digits survive.
std::string RemoveSpecialCharacters(std::string_view input, bool removeAllSpecialCharacters = false);
std::string RemoveAllSpecialCharacters(std::string_view input);

// `length` characters from A-Z and 0-9, each letter upper or lower case at random; "" below 1.
std::string GenerateRandomWord(int length);

// The text asset at `file` (a path under the assets folder, extension included) split at every
// CR LF pair, empty pieces dropped; a lone LF does not split. Throws engine::AssetError when
// there is no such asset.
std::vector<std::string> GetLinesFromFile(std::string_view file);

}  // namespace game::VelmoraUtils
