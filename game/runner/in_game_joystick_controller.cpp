#include "game/runner/in_game_joystick_controller.h"

#include "engine/platform/screen.h"
#include "game/util/math_util.h"

namespace game {

void InGameJoystickController::ShowJoystick(engine::Vec2 startPosition) {
    basePosition = MathUtil::Map(startPosition, {0, 0}, ScreenSize(), {0, 0}, RectSize());
    MoveJoystick({0, 0});
}

void InGameJoystickController::MoveJoystick(engine::Vec2 input) {
    joystickPosition = moveArea * input;
}

void InGameJoystickController::HideJoystick() {
    if (viewPanel) viewPanel->SetActive(false);
}

engine::Vec2 InGameJoystickController::RectSize() {
    if (!rectSize) rectSize = areaSize;
    return *rectSize;
}

engine::Vec2 InGameJoystickController::ScreenSize() {
    if (!screenSize)
        screenSize = engine::Vec2{static_cast<float>(engine::Screen::width()),
                                  static_cast<float>(engine::Screen::height())};
    return *screenSize;
}

}  // namespace game
