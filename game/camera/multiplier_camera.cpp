/*
 * On EndMultiplier, points the state's viewpoint at the middle of the spawned line and moves the
 * camera back until the last follower fits below the top of the picture or the steps run out. The
 * distance moved becomes the viewpoint's temporal offset, which entering Game resets to zero.
 */
#include "game/camera/multiplier_camera.h"

#include "engine/core/transform.h"
#include "game/core/events_manager.h"
#include "game/runner/spawned_characters.h"
#include "game/util/collection_extensions.h"

namespace game {

void MultiplierCamera::Awake() {
    EventsManager::OnChangeGameState().Subscribe(*this, &MultiplierCamera::OnChangeGameState);
}

void MultiplierCamera::OnChangeGameState(GameState gameState) {
    if (!cameraForGameState || !camera) return;
    if (gameState == GameState::Game) {
        cameraForGameState->AddTemporalOffset(engine::Vec3(0));
        return;
    }
    if (gameState != GameState::EndMultiplier) return;
    SpawnedCharacters* registry = SpawnedCharacters::Instance();
    if (!registry || registry->spawnedCharacters.empty()) return;
    const auto& line = registry->spawnedCharacters;
    const engine::Ref<FollowerManager> middle = *MiddleElement(line);
    const engine::Ref<FollowerManager> last = *LastElement(line);
    if (!middle || !last) return;
    cameraForGameState->target = middle->transform();
    engine::Transform& t = camera->transform();
    const engine::Vec3 p0 = t.position();
    for (int step = 0; step < kMaxBackSteps; ++step) {
        const engine::Vec3 screen = camera->WorldToScreenPoint(last->transform().position());
        // Stops once the last follower is at or below 95% of the height, 912 of 960 pixels, or is
        // not in front of the camera, where its y means nothing.
        if (screen.z <= 0 || screen.y <= 0.95f * camera->screenSize.y) break;
        t.Translate(engine::Vec3(0, 0, -1));
    }
    cameraForGameState->AddTemporalOffset(t.position() - p0);
}

}  // namespace game
