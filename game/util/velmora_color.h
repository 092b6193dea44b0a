#pragma once
// Colour helpers: alpha replacement and hexadecimal colour text.

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace game::VelmoraUtils {

// Colours are r, g, b, a in the x, y, z, w components.
engine::Color GetColorWithAlpha(engine::Color color, float alpha);

// Channels limited to 0..1, scaled to 0..255 and rounded: "FF0000", or "FF0000FF" with alpha.
// No leading '#'.
std::string RGBToHex(engine::Color color, bool includeAlpha = false);

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (any case) or one of a few colour names (black, white,
// red, green, blue, yellow, cyan, magenta, gray/grey, orange, clear). Short forms repeat each
// digit; a missing alpha is opaque. Anything else gives all four components 0.
engine::Color HexToColor(std::string_view hex);

}  // namespace game::VelmoraUtils
