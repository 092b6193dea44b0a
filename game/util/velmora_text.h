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
// The general format with 7 significant digits and '.' as the decimal point: "2.5", "3.141593",
// and scientific below 1E-04 or from 1E+07 on ("1E-05", "1.677722E+07").
std::string FloatToString(float f);

// Replaces every \uXXXX (any case of the u) by its character, joining surrogate pairs (a lone
// half becomes U+FFFD), then resolves the remaining backslash escapes: \a \b \e \f \n \r \t \v,
// \xHH, octal \ooo, control \cX (\cA is U+0001), and a backslash before any other punctuation or
// space stands for that character. Throws std::invalid_argument for a malformed \u, \x or \c
// escape, an unknown letter or digit escape, or a trailing backslash.
std::string DecodeString(std::string_view str);

// `length` characters from A-Z and 0-9, each letter upper or lower case at random; "" below 1.
std::string GenerateRandomWord(int length);

// The text asset at `file` (a path under the assets folder, extension included) split at every
// CR LF pair, empty pieces dropped; a lone LF does not split. Throws engine::AssetError when
// there is no such asset.
std::vector<std::string> GetLinesFromFile(std::string_view file);

}  // namespace game::VelmoraUtils
