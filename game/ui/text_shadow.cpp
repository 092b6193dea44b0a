/*
 * Copies a source label's text, size, visibility and scale onto the text of this object, in
 * LateUpdate so that changes made in the same frame's Update are included.
 */
#include "game/ui/text_shadow.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"

namespace game {

void TextShadow::LateUpdate() {
    const engine::ui::Text* from = source.get();
    auto* self = gameObject().GetComponent<engine::ui::Text>();
    if (!from || !self) return;
    // Compared first, so an unchanged text is not set again every frame.
    if (self->text() != from->text()) self->setText(from->text());
    self->setFontSize(from->fontSize());
    // Only the text component is switched, not the object, so this keeps running and can show the
    // shadow again.
    self->setEnabled(from->isActiveAndEnabled());
    transform().setLocalScale(from->transform().localScale());
}

}  // namespace game
