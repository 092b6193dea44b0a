#pragma once
// Picks the viewpoint for each game phase and tells the main camera to blend to it. Entering Game
// first plays the level's opening: a cut to a close shot of the level's camera focus, a pause, a
// slow zoom out, a pause, then the blend to the game camera.
//
// When a level has been set up (the director casts OnStartGame behind the loading curtain) the
// main camera cuts to the countdown's viewpoint, the menu's, at the runner's new start, so the
// curtain never lifts on the last level's flight.

#include <vector>

#include "engine/core/object.h"
#include "engine/task/task.h"
#include "game/camera/camera_controller.h"
#include "game/camera/main_camera.h"
#include "game/core/structs.h"
#include "game/util/singleton.h"

namespace game {

class CameraManager : public Singleton<CameraManager> {
  public:
    std::vector<engine::Ref<CameraForGameState>> cameraForGameStates;
    engine::Ref<MainCamera> mainCamera;
    engine::Ref<CameraForTransition> initialCamera;
    engine::Ref<CameraForTransition> zoomOutCamera;

    // The viewpoint for a state: among those serving it, the first active one, else the first;
    // null when none serves it. The main camera's IsGameCamera asks the same question.
    CameraForGameState* CameraFor(GameState state) const;
    float GetTransitionDuration(GameState gameState) const;

    // Starts the selection routine for the new state.
    void OnChangeGameState(GameState gameState);
    // Cuts the main camera to the countdown's viewpoint where it stands now.
    void ShowLevelStart();

    void Start() override;

  private:
    static engine::Task<> Select(engine::Ref<CameraManager> self, GameState state);
};

}  // namespace game
