/*
 * Packs the label's content, style and transform into one Text draw command, leaving line breaking
 * and glyph placement to the painter.
 */
#include "engine/ui/text.h"

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Text::Draw(DrawList& out, const Rect& rect, const Rect& clip, float alpha) const {
    const Color color = drawColor(alpha);
    // An empty text still goes out when it has a caret, so an empty field shows one.
    if (color.w <= 0 || (text_.empty() && caret_ < 0) || fontSize_ <= 0) return;
    DrawCommand& c = out.emplace_back();
    c.kind = DrawCommand::Kind::Text;
    c.color = color;
    c.clip = clip;
    c.text = text_;
    c.rect = rect;
    c.localToScreen = transform().localToWorldMatrix();
    c.fontSize = fontSize_;
    c.alignment = alignment_;
    c.wrap = wrap_;
    c.truncate = truncate_;
    c.bold = bold_;
    c.caret = caret_;
}

}  // namespace engine::ui
