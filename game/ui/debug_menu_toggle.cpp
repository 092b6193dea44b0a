/*
 * Each frame F1 flips the panel at once, while the touch path gathers state from the first finger
 * down to the last one up, and only then decides whether the gesture was a tap.
 */
#include "game/ui/debug_menu_toggle.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/keyboard.h"
#include "engine/platform/touch_input.h"

namespace game {

void DebugMenuToggle::Update() {
    if (engine::Engine::current().service<engine::Keyboard>().pressed(engine::Key::F1)) Toggle();
    WatchTap();
}

void DebugMenuToggle::Toggle() {
    if (panel) panel->SetActive(!panel->activeSelf());
}

void DebugMenuToggle::WatchTap() {
    // Every finger, the widget layer's too: the gesture must work over any screen.
    const auto& touches = engine::Engine::current().service<engine::TouchInput>().touches();
    if (touches.empty()) {
        tracking_ = false;
        return;
    }
    if (!tracking_) {
        tracking_ = true;
        elapsed_ = 0;
        mostFingers_ = 0;
        spoilt_ = false;
        downAt_.clear();
    } else {
        elapsed_ += engine::Engine::current().clock().unscaledDeltaTime;
    }
    bool allLifted = true;
    for (const engine::Touch& t : touches) {
        if (t.phase == engine::TouchPhase::Began) downAt_[t.fingerId] = t.position;
        const auto start = downAt_.find(t.fingerId);
        if (start != downAt_.end() && glm::distance(start->second, t.position) > kTapSlop) spoilt_ = true;
        if (t.phase == engine::TouchPhase::Canceled) spoilt_ = true;
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled)
            allLifted = false;
    }
    // Keeps the peak, because fingers rarely lift in the same frame: counts of 3, 2, 1 still end
    // as a three-finger tap.
    mostFingers_ = std::max(mostFingers_, static_cast<int>(touches.size()));
    if (elapsed_ > kTapTime) spoilt_ = true;
    // Judged once, when every touch still listed has ended or been cancelled. Clearing tracking_
    // makes the next touch start a fresh gesture; four fingers pass as well as three.
    if (!allLifted) return;
    tracking_ = false;
    if (!spoilt_ && mostFingers_ >= kTapFingers) Toggle();
}

}  // namespace game
