/*
 * Each Update compares the runner's loop number with the last one seen and treats a rise as a
 * landing. Land then checks the finished hop's peak, casts a ray down to the floor and breaks the
 * tile it hits, if that is a BreakableFloor.
 */
#include "game/level/floor_breaker.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_manager.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/level/slice_manager.h"
#include "game/runner/player_manager.h"
#include "game/sound/sound_manager.h"

namespace game {

namespace {
constexpr float kReleaseStep = 3;  // a release rounds the peak to multiples of this
constexpr float kProbeHeight = 1;  // the downward ray starts this far above the landing point
constexpr float kProbeLength = 2;
}  // namespace

void BreakableFloor::Break(engine::Vec3 point, engine::Vec3 direction) {
    if (broken_) return;
    auto* collider = gameObject().GetComponent<engine::Collider>();
    // Leaving before broken_ is set keeps a tile without a collider unbroken, so a later landing
    // can try again.
    if (!collider) return;
    broken_ = true;
    SoundManager::Play(Sounds::kGlassCrack);
    SliceManager::SliceObjects(*collider, point, direction);
}

bool FloorBreaker::IsFullHeight(float peak) {
    // If jumpHeightHolding were 9, the limit would be 9 - 1.5 = 7.5: a peak of 9 passes, 6 does
    // not.
    return peak >= GameParameters::Instance().jumpHeightHolding - kReleaseStep * 0.5f;
}

void FloorBreaker::Update() {
    PlayerManager* watched = runner.get();
    if (!watched || GameManager::CurrentGameState() != GameState::Game ||
        watched->statePlayer != StatePlayer::Movement) {
        // Forgetting the loop outside play makes the first frame back only record one, so a
        // changed walkedDistance is not taken for a landing.
        lastLoop_ = std::numeric_limits<int>::min();
        return;
    }
    const int loop = PlayerManager::GetLoop(watched->walkedDistance);
    const bool landed = lastLoop_ != std::numeric_limits<int>::min() && loop > lastLoop_;
    lastLoop_ = loop;
    if (landed) Land(*watched);
}

void FloorBreaker::Land(PlayerManager& landed) {
    // Entering loop k ends the hop of loop k-1, whose peak was chosen during loop k-2.
    const int loop = PlayerManager::GetLoop(landed.walkedDistance);
    // On entering loop 5, for example, this reads GetJumpHeight(3).
    if (!IsFullHeight(landed.GetJumpHeight(loop - 2))) return;
    const engine::Vec3 ground = landed.RunnerPosition();
    engine::RaycastHit hit;
    // Starting 1 above the runner with length 2, the ray reaches 1 below.
    if (!engine::Engine::current().service<engine::PhysicsManager>().Raycast(
            ground + engine::kUp * kProbeHeight, -engine::kUp, hit, kProbeLength, floorMask))
        return;
    if (auto* tile = hit.collider ? hit.collider->gameObject().GetComponent<BreakableFloor>() : nullptr)
        tile->Break({ground.x, hit.point.y, ground.z}, landed.transform().forward());
}

}  // namespace game
