/*
 * Turns game states into SwitchCamera calls on the main camera. Start picks the Menu viewpoint and
 * subscribes to state changes and level starts; a state change launches Select, which for Game
 * plays the opening before it blends to the state's own viewpoint. The waits in Select must match
 * the durations it passes, because a new switch abandons the one running.
 */
#include "game/camera/camera_manager.h"

#include "engine/core/game_object.h"
#include "game/core/events_manager.h"
#include "game/core/game_director.h"
#include "game/core/game_parameters.h"
#include "game/level/level_manager.h"

namespace game {

CameraForGameState* CameraManager::CameraFor(GameState state) const {
    CameraForGameState* first = nullptr;
    for (const auto& camera : cameraForGameStates) {
        if (!camera || camera->gameState != state) continue;
        // An inactive match is only remembered, so a later active camera still wins over it.
        if (camera->gameObject().activeInHierarchy()) return camera.get();
        if (!first) first = camera.get();
    }
    return first;
}

float CameraManager::GetTransitionDuration(GameState gameState) const {
    const GameParameters& p = GameParameters::Instance();
    return gameState == GameState::Game ? p.cameraTransitionToGameDuration
                                        : p.cameraGeneralTransitionDuration;
}

void CameraManager::Start() {
    OnChangeGameState(GameState::Menu);
    EventsManager::OnChangeGameState().Subscribe(*this, &CameraManager::OnChangeGameState);
    EventsManager::OnStartGame().Subscribe(*this, &CameraManager::ShowLevelStart);
}

void CameraManager::ShowLevelStart() {
    CameraForGameState* countdown = CameraFor(GameState::Menu);
    if (!mainCamera || !countdown) return;
    countdown->Follow();  // its target has just been placed at the new start
    mainCamera->SwitchCamera(countdown, 0);
}

void CameraManager::OnChangeGameState(GameState gameState) {
    StartRoutine(Select(engine::Ref<CameraManager>(this), gameState), "CameraSelect");
}

engine::Task<> CameraManager::Select(engine::Ref<CameraManager> self, GameState state) {
    if (state == GameState::Game && self->initialCamera && self->zoomOutCamera) {
        // Each camera takes its offset to its target in Start, then sets initialized; a focus
        // assigned earlier would change that offset.
        engine::WaitUntil ready{
            [self] { return self->initialCamera->initialized && self->zoomOutCamera->initialized; }};
        co_await ready;
        const GameParameters& p = GameParameters::Instance();
        if (GameDirector::instance && GameDirector::instance->HasCurrentLevel()) {
            const auto& focus = GameDirector::instance->currentLevel().initialCameraFocus;
            self->initialCamera->target = focus;
            self->zoomOutCamera->target = focus;
            // They last followed the previous level's focus, which may be far from this one.
            self->initialCamera->Follow();
            self->zoomOutCamera->Follow();
        }
        self->mainCamera->SwitchCamera(self->initialCamera.get(), 0);
        co_await engine::WaitSeconds{p.cameraDelayBeforeZoomOut};
        self->mainCamera->SwitchCamera(self->zoomOutCamera.get(), p.cameraZoomOutDuration);
        // Covers the whole zoom out and then the pause: 2 s of zoom and a 0.5 s delay wait 2.5 s
        // before the next switch.
        co_await engine::WaitSeconds{p.cameraZoomOutDuration + p.cameraDelayAfterZoomOut};
    }
    // Other states, and Game without both opening cameras, come straight here; SwitchCamera
    // ignores the null that CameraFor gives when no viewpoint serves the state.
    if (self->mainCamera)
        self->mainCamera->SwitchCamera(self->CameraFor(state), self->GetTransitionDuration(state));
}

}  // namespace game
