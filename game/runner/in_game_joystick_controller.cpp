/*
 * Converts a touch in screen pixels into a position for the stick's base, and a steering input
 * into an offset for its knob. ShowJoystick and MoveJoystick are driven from outside, while
 * LateUpdate checks the game state each frame and hides the stick once play is over.
 */
#include "game/runner/in_game_joystick_controller.h"

#include <typeinfo>

#include "engine/platform/screen.h"
#include "game/core/game_manager.h"
#include "game/util/math_util.h"

namespace game {

namespace {

bool InPlay() {
    const GameState state = GameManager::CurrentGameState();
    return state == GameState::Game || state == GameState::EndPhase;
}

}  // namespace

void InGameJoystickController::ShowJoystick(engine::Vec2 startPosition) {
    // Shown here, as it is hidden when the finger lifts: nothing else would ever show it again.
    if (viewPanel && InPlay()) viewPanel->SetActive(true);
    // Scales pixels to the parent rectangle's units: x = 540 on a screen 1080 wide becomes 400 in
    // a parent 800 wide.
    rectTransform->setAnchoredPosition(
        MathUtil::Map(startPosition, {0, 0}, ScreenSize(), {0, 0}, RectSize()));
    MoveJoystick({0, 0});
}

void InGameJoystickController::MoveJoystick(engine::Vec2 input) {
    // With moveArea 100, an input of (0.5, 0) puts the knob 50 units right of its anchor.
    engine::ui::RectOf(joystick->gameObject()).setAnchoredPosition(moveArea * input);
}

void InGameJoystickController::HideJoystick() {
    if (viewPanel) viewPanel->SetActive(false);
}

void InGameJoystickController::LateUpdate() {
    if (viewPanel && viewPanel->activeSelf() && !InPlay()) HideJoystick();
}

engine::Vec2 InGameJoystickController::RectSize() {
    if (!rectSize) {
        const engine::ui::RectTransform* area = rectTransform->parent();
        if (!area) throw std::bad_cast();
        rectSize = engine::ui::RectSize(area->rect());
    }
    return *rectSize;
}

engine::Vec2 InGameJoystickController::ScreenSize() {
    if (!screenSize)
        screenSize =
            engine::Vec2{static_cast<float>(engine::Engine::current().service<engine::Screen>().width()),
                         static_cast<float>(engine::Engine::current().service<engine::Screen>().height())};
    return *screenSize;
}

}  // namespace game
