#pragma once
// The emoji pictures, drawn by code: simple round faces on a transparent background, built from
// a few filled shapes and strokes and smoothed by sampling each pixel 4 x 4 times.

#include <span>
#include <string_view>

#include "engine/render/image.h"

namespace game {

// smile, grin, star-eyes, wow, frown, sweat, dizzy, dead.
std::span<const std::string_view> EmojiNames();

// Throws std::invalid_argument for a name that is not in EmojiNames(), or a size below 8 pixels.
engine::Image DrawEmoji(std::string_view name, int size = 128);

}  // namespace game
