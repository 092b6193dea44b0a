#pragma once
// Glyph quads of a text as a mesh in its own XY plane, facing -Z (towards a camera that looks
// along +Z), for text placed in the world.

#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Font;
class Mesh;
enum class TextAlignment;

// Which point of the text block sits at the origin.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// `size` is the em height in mesh units; `color` goes into the vertex colours.
void BuildTextMesh(Mesh& mesh, const Font& font, std::string_view utf8, float size, TextAnchor anchor,
                   TextAlignment alignment, const Color& color);

}  // namespace engine
