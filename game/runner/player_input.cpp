/*
 * Turns one finger's touch events into hold, release and steering calls on the runner. Setup
 * listens for new touches; an accepted touch then subscribes the move, stationary and finish
 * handlers to that finger's own record. Moves go through ProcessDrag, which writes the runner's
 * drag according to controlType. The readingTouch flag keeps further fingers out until the current
 * one finishes or Update finds no touches left.
 */
#include "game/runner/player_input.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/platform/screen.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/runner/in_game_joystick_controller.h"
#include "game/runner/player_manager.h"

namespace game {

// Bound to this input: a finger's record may outlive it.
PlayerInput::PlayerInput()
    : onBegan_(*this, [this](engine::Touch touch) { OnBeganTouch(touch); }),
      onMoved_(*this, [this](engine::Touch touch) { OnMovedTouch(touch); }),
      onStationary_(*this, [this](engine::Touch touch) { OnStationaryTouch(touch); }),
      onFinish_(*this, [this](engine::Touch touch) { OnFinishTouch(touch); }) {}

void PlayerInput::Setup(PlayerManager& runner) {
    playerManager = runner;
    TouchManager::OnBeganTouch().Subscribe(onBegan_);
}

void PlayerInput::StopInput() {
    // Only the began event is left. A finger already down keeps its other handlers, so its release
    // still reaches the runner.
    TouchManager::OnBeganTouch().Unsubscribe(onBegan_);
}

void PlayerInput::OnBeganTouch(const engine::Touch& touch) {
    if (GameManager::CurrentGameState() == GameState::GameOver || readingTouch) return;
    readingTouch = true;
    // at() throws if the finger has no record, so the record must exist before the began event is
    // raised.
    TouchEvents& record = *TouchManager::touchEvents().at(touch.fingerId);
    record.OnMovedTouch.Subscribe(onMoved_);
    record.OnStationaryTouch.Subscribe(onStationary_);
    record.OnCanceledTouch.Subscribe(onFinish_);
    record.OnEndedTouch.Subscribe(onFinish_);
    dragProcessed = {0, 0};
    dragInput = {0, 0};
    dragStartPosition = touch.position;
    if (playerManager) playerManager->DoPress();
    if (InGameJoystickController* joystick = InGameJoystickController::Instance())
        joystick->ShowJoystick(dragStartPosition);
}

void PlayerInput::OnMovedTouch(const engine::Touch& touch) {
    const GameState state = GameManager::CurrentGameState();
    if (state == GameState::Game || state == GameState::EndPhase) ProcessDrag(touch.position);
}

void PlayerInput::OnStationaryTouch(const engine::Touch& touch) {
    // A resting finger has to be processed too: in ChangePosition its delta is then 0, which
    // clears the drag left by the last movement.
    OnMovedTouch(touch);
}

void PlayerInput::OnFinishTouch(const engine::Touch&) {
    readingTouch = false;
    dragProcessed = {0, 0};
    dragInput = {0, 0};
    if (playerManager) {
        playerManager->DoRelease();
        // A lifted finger steers no more: neither the last movement nor the stick's last offset
        // may keep pushing the flight sideways.
        playerManager->drag = {0, 0};
    }
    if (InGameJoystickController* joystick = InGameJoystickController::Instance()) joystick->HideJoystick();
}

// Both axes are divided by the screen width, so equal travel counts equally in each direction: 270
// pixels on a width of 1080 with dragSensitivity 2 gives 0.5.
void PlayerInput::ProcessDrag(engine::Vec2 position) {
    const GameParameters& p = GameParameters::Instance();
    // The screen's size is always positive (the engine refuses anything else).
    dragInput = (position - dragStartPosition) /
                static_cast<float>(engine::Engine::current().service<engine::Screen>().width()) *
                p.dragSensitivity;
    if (!playerManager) return;
    switch (p.controlType) {
        case GameParameters::ControlType::ChangePosition: {
            // Only the change since the last event steers: going from 0.2 to 0.3 with speedDrag 5
            // writes 0.5.
            const engine::Vec2 delta = dragInput - dragProcessed;
            dragProcessed = dragInput;
            playerManager->drag = delta * p.speedDrag;
            return;
        }
        case GameParameters::ControlType::ChangeSpeed: {
            // The length is capped at 1, then rescaled so that steering starts from 0 at the dead
            // zone's edge: with a dead zone of 0.2, a length of 0.6 becomes 0.5. A dead zone of 1
            // takes the zero branch and never divides by 0.
            float m = glm::length(dragInput);
            if (m > 1) {
                dragInput /= m;
                m = 1;
            }
            // At or inside the dead zone the stick reads 0 (also for a zero offset, which has no
            // direction to scale).
            if (m <= p.deadzone)
                dragInput = {0, 0};
            else
                dragInput = dragInput / m * ((m - p.deadzone) / (1 - p.deadzone));
            dragProcessed = dragInput * p.maxDragForce;
            playerManager->drag = dragProcessed;
            if (InGameJoystickController* joystick = InGameJoystickController::Instance())
                joystick->MoveJoystick(dragInput);
            return;
        }
    }
    // Both cases return, so only a controlType value outside the two gets here.
    throw std::out_of_range(
        fmt::format("controlType {} is not ChangeSpeed or ChangePosition", static_cast<int>(p.controlType)));
}

void PlayerInput::Update() {
    // Any remaining touch record, even another finger's, postpones this cleanup.
    if (!TouchManager::touchEvents().empty()) return;
    if (readingTouch && playerManager) playerManager->DoRelease();
    readingTouch = false;
}

}  // namespace game
