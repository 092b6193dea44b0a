#pragma once
// The on-screen stick: its base jumps under the finger when it goes down and its knob shows the
// steering input. The base is expected to be anchored at the lower left of a parent rectangle
// that covers the whole screen. It shows only while a level is played (Game and EndPhase): over
// the menu, the countdown or a result card it would sit on the panel.

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/util/singleton.h"

namespace game {

class InGameJoystickController : public Singleton<InGameJoystickController> {
  public:
    engine::Ref<engine::ui::Image> joystick;               // the knob
    engine::Ref<engine::ui::RectTransform> rectTransform;  // the base
    engine::Ref<engine::GameObject> viewPanel;             // the stick's visuals
    float moveArea = 0;                                    // knob travel for an input of length 1

    // Places the base under the screen point (pixels), centres the knob and shows the stick if a
    // level is being played.
    void ShowJoystick(engine::Vec2 startPosition);
    void MoveJoystick(engine::Vec2 input);
    void HideJoystick();

    // Both read once and cached: a later change of screen or canvas size is not seen. RectSize
    // throws std::bad_cast when the base has no UI rectangle above it.
    engine::Vec2 RectSize();
    engine::Vec2 ScreenSize();

    // A finger held on when the level ends leaves the stick up: it goes with the play.
    void LateUpdate() override;

  private:
    std::optional<engine::Vec2> rectSize;
    std::optional<engine::Vec2> screenSize;
};

}  // namespace game
