/*
 * Finds buttons by raycasting at their centres and presses them with injected touches.
 * PressableButtons does the filtering afresh on each call, and both the lookup by name and
 * ButtonTapper rely on it. Tap itself checks nothing, so its caller chooses a pressable button
 * first.
 */
#include "content/ui/button_taps.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/touch_input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace content::ui {

namespace {

// The control a press at the hit graphic goes to: the nearest live one at or above it.
const engine::ui::Selectable* ControlOf(const engine::ui::Graphic& hit) {
    // Starting at the graphic's own object lets a label inside a button lead to that button.
    for (const engine::Transform* t = &hit.transform(); t; t = t->parent())
        for (const engine::ui::Selectable* s : t->gameObject().GetComponents<engine::ui::Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

}  // namespace

std::vector<engine::ui::Button*> PressableButtons() {
    std::vector<engine::ui::Button*> found;
    engine::ui::UI& ui = engine::Engine::current().service<engine::ui::UI>();
    for (engine::ui::Button* b : engine::FindObjectsOfType<engine::ui::Button>()) {
        if (!b->IsInteractable()) continue;
        const engine::ui::Graphic* hit = ui.Raycast(b->rectTransform().screenCenter());
        // A hit on another control, or on a graphic with no live control above it, rules the
        // button out.
        if (hit && ControlOf(*hit) == b) found.push_back(b);
    }
    return found;
}

engine::ui::Button* PressableButton(std::string_view name) {
    for (engine::ui::Button* b : PressableButtons())
        if (b->gameObject().name() == name) return b;
    return nullptr;
}

void Tap(const engine::ui::Button& button, int fingerId) {
    engine::Touch touch;
    touch.fingerId = fingerId;
    touch.position = touch.rawPosition = button.rectTransform().screenCenter();
    touch.phase = engine::TouchPhase::Began;
    engine::TouchInput& touchInput = engine::Engine::current().service<engine::TouchInput>();
    touchInput.Inject(touch);
    touch.phase = engine::TouchPhase::Ended;
    touchInput.Inject(touch);
}

bool ButtonTapper::Step() {
    // With the default of 6, a tap on call 1 makes calls 2 to 7 return false; call 8 looks again.
    if (wait_ > 0) {
        --wait_;
        return false;
    }
    const std::vector<engine::ui::Button*> buttons = PressableButtons();
    // The wait stays at zero here, so the next call searches again.
    if (buttons.empty()) return false;
    Tap(*buttons.front(), fingerId_);
    wait_ = framesBetween_;
    return true;
}

}  // namespace content::ui
