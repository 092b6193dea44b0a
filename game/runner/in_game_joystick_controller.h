#pragma once
// The on-screen stick: its base jumps under the finger when it goes down and its knob shows the
// steering input. Its layout is kept as anchored positions in the layout units of the area that
// stands for the whole screen (the base anchored at that area's lower left); the widgets that draw
// the stick follow these values.

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/util/singleton.h"

namespace game {

class InGameJoystickController : public Singleton<InGameJoystickController> {
  public:
    engine::Vec2 joystickPosition{0, 0};        // the knob, relative to the base's centre
    engine::Vec2 basePosition{0, 0};            // the base, in the screen area
    engine::Vec2 areaSize{0, 0};                // the screen area's size, in layout units
    engine::Ref<engine::GameObject> viewPanel;  // the stick's visuals
    float moveArea = 0;                         // knob travel for an input of length 1

    // Places the base under the screen point (pixels) and centres the knob.
    void ShowJoystick(engine::Vec2 startPosition);
    void MoveJoystick(engine::Vec2 input);
    void HideJoystick();

    // Both read once and cached: a later change of screen or layout size is not seen.
    engine::Vec2 RectSize();
    engine::Vec2 ScreenSize();

  private:
    std::optional<engine::Vec2> rectSize;
    std::optional<engine::Vec2> screenSize;
};

}  // namespace game
