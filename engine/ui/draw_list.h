#pragma once
// What the widgets draw each frame: commands in screen pixels (origin lower left, y up), back to
// front, each to be clipped to its `clip` rect (the canvas's area). ui_overlay.h paints them into
// the renderer's screen-space batch; tests read them directly.
//
// Quad: a textured quadrilateral. corners[i] takes the texture coordinate of the matching corner
//   of `uv` (lower left, upper left, upper right, lower right); uv (0, 0) is the lower-left corner
//   of the picture. No texture means plain colour. The texel is multiplied by `color`.
// Text: a block of text in `rect` (the widget's own units), mapped to the screen by
//   `localToScreen`, so it scales and turns with the widget. fontSize is in the same units. Lines
//   break at line feeds, and also at spaces to fit the rect's width when `wrap` is set; lines
//   below the rect are dropped when `truncate` is set; `alignment` places the block in the rect.
//   When caret >= 0 a caret goes before that byte of the text.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/text_geometry.h"
#include "engine/ui/rect.h"

namespace engine {
class Texture;
}

namespace engine::ui {

struct DrawCommand {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    Color color{1};
    Rect clip;

    // Quad
    std::array<Vec2, 4> corners{};
    Rect uv{0, 0, 1, 1};
    std::shared_ptr<const Texture> texture;

    // Text
    std::string text;
    Rect rect;
    Mat4 localToScreen{1};
    float fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = false;
    bool bold = false;
    int caret = -1;
};

using DrawList = std::vector<DrawCommand>;

}  // namespace engine::ui
