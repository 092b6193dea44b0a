/*
 * Moves one follower through running, waiting and flying, with statePlayer choosing what Update
 * does. In a run, a single step value advances both walkedDistance and the transform, while hop
 * height and somersault angle are derived from walkedDistance. Wait ends the run, called from the
 * exit check or from a contact with a stop zone. Flight ignores the walked distance and steers by
 * referenceTransform. Setup has to come first, as it supplies the leader and starts the run.
 */
#include "game/runner/follower_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/level/level_manager.h"
#include "game/level/level_markers.h"
#include "game/level/physics_queries.h"
#include "game/runner/character.h"
#include "game/runner/player_manager.h"
#include "game/util/math_util.h"

namespace game {

void FollowerManager::Setup(PlayerManager& playerManager, float distance, engine::Transform& reference) {
    leader = &playerManager;
    walkedDistance = distance;
    referenceTransform = &reference;
    if (model) model->Setup();
    statePlayer = StatePlayer::Movement;
}

float FollowerManager::EvaluateJumpHeight(float offset) const {
    const GameParameters& p = GameParameters::Instance();
    const float w = walkedDistance + offset;
    // The curve is read in jump lengths, not wrapped to one hop: 15 units with a jump length of 10
    // reads it at 1.5.
    return p.jumpCurve.Evaluate(w / p.JumpLength()) * leader->GetJumpHeight(PlayerManager::GetLoop(w) - 1);
}

float FollowerManager::JumpCorrection(float normalizedJumpX) const {
    const GameParameters& p = GameParameters::Instance();
    // Largest where the curve is 0 and gone where it is 1: a curve value of 0.25 with
    // jumpCorrection 0.2 adds 0.15.
    return (1 - p.jumpCurve.Evaluate(normalizedJumpX)) * p.jumpCorrection;
}

void FollowerManager::Wait() {
    statePlayer = StatePlayer::Waiting;
    engine::DOScale(transform(), 0.0f, 1.0f);
}

void FollowerManager::Update() {
    if (statePlayer == StatePlayer::Movement) {
        Run();
    } else if (statePlayer == StatePlayer::EndGame) {
        Fly();
    }
}

void FollowerManager::Run() {
    // Has to precede EvaluateJumpHeight, which dereferences leader.
    if (!leader || !model) return;
    const GameParameters& p = GameParameters::Instance();
    const float L = p.JumpLength();
    const float h = EvaluateJumpHeight(0);
    // Higher hops move forward more slowly: the factor is 1 at jumpHeight and 1 /
    // highJumpDurationMultiplier at jumpHeightHolding, so a multiplier of 2 halves the speed
    // there.
    float step = engine::Engine::current().clock().stepDeltaTime() * p.speedForward *
                 MathUtil::Map(h, p.jumpHeight, p.jumpHeightHolding, 1, 1 / p.highJumpDurationMultiplier);
    if (GameManager::instance && GameManager::instance->gameState() == GameState::EndPhase)
        step *= p.accelerateFactor;
    walkedDistance += step;
    model->transform().setLocalPosition(engine::kUp *
                                        (EvaluateJumpHeight(0) + JumpCorrection(walkedDistance / L)));
    if (model->rotateTransform) {
        // One full turn takes two jump lengths: with L = 10, 25 units walked are 1.25 turns, which
        // leaves 90 degrees.
        const float turns = walkedDistance / (2 * L);
        model->rotateTransform->setLocalRotation(engine::Euler((turns - std::floor(turns)) * 360.0f, 0, 0));
    }
    transform().Translate(engine::Vec3(0, 0, step));
    if (GameDirector::instance && GameDirector::instance->HasCurrentLevel()) {
        const auto& exit = GameDirector::instance->currentLevel().exitZone;
        // In the follower's own space, z <= 0 means the exit is level with it or behind it, so a
        // long step past the exit still counts.
        if (exit && transform().InverseTransformPoint(exit->position()).z <= 0) Wait();
    }
}

void FollowerManager::Fly() {
    const GameParameters& p = GameParameters::Instance();
    float s = 0;
    if (referenceTransform) {
        const float x = transform().InverseTransformPoint(referenceTransform->position()).x;
        // k grows with the sideways gap, so the nudge fades as the gap closes: maxDragForce 1 and
        // snakingFactor 10 give 0.2 for a gap of 2.
        const float k = p.maxDragForce * std::abs(x) / p.snakingFactor;
        s = MathUtil::Approach(0, x, k);
    }
    if (model) {
        engine::Transform& body = model->transform();
        const engine::Vec3 to = engine::kUp * p.endGamePlayerHeight;
        // Each call closes a twentieth of the remaining gap: from 0 towards 2 the height goes to
        // 0.1, then 0.195.
        body.setLocalPosition(body.localPosition() + (to - body.localPosition()) * 0.05f);
    }
    // The line stops with its leader at the end wall.
    const bool atTheWall = leader && leader->finishing;
    transform().Translate(engine::Vec3(
        s, 0, atTheWall ? 0.0f : engine::Engine::current().clock().stepDeltaTime() * p.speedForwardEndgame));
}

void FollowerManager::OnTriggerEnter(engine::Collider& other) {
    // Without the state test, a second contact would start the shrinking again and a flying
    // follower would be halted.
    if (statePlayer == StatePlayer::Movement && ContactObject(other).CompareTag(Tags::kStop)) Wait();
}

}  // namespace game
