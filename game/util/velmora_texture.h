#pragma once
// Texture operations: quarter turns, reading a render target back, and the ground layer under a
// point of the active terrain.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace game::VelmoraUtils {

// A quarter turn of a wid × hi grid; the result is hi pixels wide and wid pixels high. Pixel
// (row i, column j) goes to (wid - 1 - j) × hi + i when reverse is set, else j × hi + (hi - 1 - i).
// Throws std::invalid_argument when tex does not hold wid × hi pixels.
std::vector<uint32_t> rotateTextureGrid(std::span<const uint32_t> tex, int wid, int hi, bool reverse);

// The image turned a quarter, counter-clockwise as seen on screen, or clockwise with reverse:
// a new ARGB32 texture without mipmaps, as wide as the image is high. The grid's rows count from
// the bottom row up, as screen y does.
std::shared_ptr<engine::Texture2D> rotateTexture(const engine::Texture2D& image, bool reverse);

// What the render target holds, read into a new RGB24 texture of its size without mipmaps (the
// alpha is dropped). Throws std::logic_error when nothing draws pixels (the null renderer).
std::shared_ptr<engine::Texture2D> ToTexture2D(const engine::RenderTexture& renderTarget);

// The layer weights of the active terrain's alphamap cell under worldPos (x and z; height does
// not matter), one per layer. The cell is found by truncating toward zero, as a conversion to
// an integer does. Throws std::runtime_error with no active terrain (or one without data) and
// std::out_of_range for a point off its alphamap.
std::vector<float> GetTextureMix(engine::Vec3 worldPos);
// The index of the heaviest layer under worldPos, the first of equal weights; 0 when no weight
// is above 0. Fails as GetTextureMix does.
int GetMainTexture(engine::Vec3 worldPos);

}  // namespace game::VelmoraUtils
