#pragma once
// Number text with a fixed '.' decimal point, whatever the process locale.

#include <string>

namespace game {

// Exactly `decimals` digits after the point ("F2": 2.345 -> "2.35"; "0.0" is decimals 1).
// A value that rounds to zero prints without a minus sign ("-0.001" -> "0.00").
std::string FormatFixed(double value, int decimals);

// At least `digits` digits, zero-padded after any minus sign ("000": 7 -> "007", 1234 -> "1234").
std::string FormatZeroPadded(long long value, int digits);

// The general form: the shortest digits that read back as the same float ("2.35", "0.5", "3"),
// plain for decimal exponents -5..14, otherwise scientific ("1E+15", "1E-06"). With
// `maxSignificant` above 0, at most that many significant digits, plain for exponents from -4
// to maxSignificant - 1 ("0.0001", "1234567" with 7), otherwise scientific ("1E-05",
// "1.234568E+07"). "NaN", "Infinity".
std::string FormatGeneral(float value, int maxSignificant = 0);

}  // namespace game
