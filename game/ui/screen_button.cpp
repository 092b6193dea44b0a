#include "game/ui/screen_button.h"

#include "engine/platform/touch_input.h"

namespace game {

void ScreenButton::Press() {
    if (isActiveAndEnabled() && onClick) onClick();
}

void ScreenButton::Update() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Began) {
            if (!finger_ && Contains(touch.position)) finger_ = touch.fingerId;
            continue;
        }
        if (touch.fingerId != finger_) continue;
        if (touch.phase == engine::TouchPhase::Ended) {
            finger_.reset();
            // Dragged off the button before lifting: no click.
            if (Contains(touch.position)) Press();
            // The click may have hidden this button or replaced the scene; stop reading.
            return;
        }
        if (touch.phase == engine::TouchPhase::Canceled) finger_.reset();
    }
}

}  // namespace game
