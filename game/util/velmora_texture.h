#pragma once
// Pixel grid operations on 32-bit pixels stored row by row.

#include <cstdint>
#include <span>
#include <vector>

namespace game::VelmoraUtils {

// A quarter turn of a wid × hi grid; the result is hi pixels wide and wid pixels high. Pixel
// (row i, column j) goes to (wid - 1 - j) × hi + i when reverse is set, else j × hi + (hi - 1 - i).
// Throws std::invalid_argument when tex does not hold wid × hi pixels.
std::vector<uint32_t> rotateTextureGrid(std::span<const uint32_t> tex, int wid, int hi, bool reverse);

}  // namespace game::VelmoraUtils
