/*
 * Moves and resizes registered rectangles between an upright and a wide place as the screen's
 * shape changes. Add records both places, and Apply, run at start and on each update, writes them
 * only when the shape differs from the one last applied.
 */
#include "game/ui/wide_screen_layout.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/localized_text.h"

namespace game {

void WideScreenLayout::Add(engine::ui::RectTransform& rect, engine::Vec2 position, engine::Vec2 size) {
    entries_.push_back({{rect, position, size}, rect.anchoredPosition(), rect.sizeDelta()});
    // Forces the next Apply to run even on an unchanged shape; otherwise the new entry would wait
    // for a turn of the screen.
    applied_ = -1;
}

void WideScreenLayout::Apply() {
    const engine::Screen& screen = engine::Engine::current().service<engine::Screen>();
    // A square screen counts as upright: 1080 x 1080 gives 0.
    const int wide = screen.width() > screen.height() ? 1 : 0;
    if (wide == applied_) return;
    applied_ = wide;
    for (const Entry& e : entries_) {
        if (!e.wide.rect) continue;
        engine::ui::RectTransform& r = *e.wide.rect;
        r.setAnchoredPosition(wide ? e.wide.position : e.position);
        r.setSizeDelta(wide ? e.wide.size : e.size);
        // Labels refit only after the new size is set, since they fit themselves to it.
        for (LocalizedText* label : r.gameObject().GetComponentsInChildren<LocalizedText>(true))
            label->Refit();
    }
}

}  // namespace game
