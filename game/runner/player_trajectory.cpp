#include "game/runner/player_trajectory.h"

#include "engine/core/log.h"
#include "game/camera/main_camera.h"
#include "game/core/game_manager.h"
#include "game/runner/player_manager.h"

namespace game {

void PlayerTrajectory::Awake() {
    // A spacing of 0 or less would never reach a positive drawDistance, and the loop in
    // BuildPoints would not end.
    if (trajectoryPointsDistance > 0) return;
    engine::Log::Error(
        "PlayerTrajectory on '{}': trajectoryPointsDistance must be greater than 0 (got {}); the "
        "preview is off",
        name(), trajectoryPointsDistance);
    setEnabled(false);
}

std::vector<engine::Vec3> PlayerTrajectory::BuildPoints() const {
    std::vector<engine::Vec3> points;
    // Counted, not accumulated, so the spacing stays exact however long the line.
    for (int i = 0;; ++i) {
        const float s = static_cast<float>(i) * trajectoryPointsDistance;
        // The end is excluded: spacing 0.5 and drawDistance 2 give four points, the last at 1.5.
        if (!(s < drawDistance)) break;
        points.push_back({0, playerManager->EvaluateJumpHeight(s), s});
    }
    return points;
}

void PlayerTrajectory::Update() {
    if (!lineRenderer) return;
    // Not in the opening's close-up, where the line would pass beside the camera: from the moment
    // the game camera shows, as the hops it previews do.
    const MainCamera* camera = MainCamera::Instance();
    if (GameManager::CurrentGameState() != GameState::Game || !playerManager || !camera ||
        !camera->IsGameCamera()) {
        lineRenderer->setEnabled(false);
        return;
    }
    lineRenderer->setEnabled(true);
    const std::vector<engine::Vec3> points = BuildPoints();
    lineRenderer->setPositionCount(static_cast<int>(points.size()));
    lineRenderer->SetPositions(points);
}

}  // namespace game
