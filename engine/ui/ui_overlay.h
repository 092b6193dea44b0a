#pragma once
// Paints widget draw commands into the renderer's screen-space batch: quads as they are, text
// laid out with the default fonts (line breaks, wrapping, truncation, alignment and the caret
// happen here). The widget layer hooks this into the Renderer as an overlay painter.

#include "engine/ui/draw_list.h"

namespace engine {
class ScreenBatch;
}

namespace engine::ui {

// Throws std::runtime_error when a text needs a font that cannot be loaded.
void PaintDrawList(const DrawList& list, ScreenBatch& batch);

}  // namespace engine::ui
