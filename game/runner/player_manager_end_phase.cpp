// The runner's contacts and the end of the course: pick-ups and gates, the exit, the cannon, the
// flight steered between the walls, the multiplier targets and the end wall. Each marker takes
// effect once per level, and the level ends exactly once whatever fires last.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/core/layer_manager.h"
#include "game/core/menu_director.h"
#include "game/core/prefabs_manager.h"
#include "game/level/collectable.h"
#include "game/level/end_game_multiplier.h"
#include "game/level/level_manager.h"
#include "game/level/level_markers.h"
#include "game/level/physics_queries.h"
#include "game/runner/cannon_animator.h"
#include "game/runner/character.h"
#include "game/runner/player_manager.h"
#include "game/runner/spawned_characters.h"
#include "game/sound/sound_manager.h"
#include "game/ui/panel_game.h"
#include "game/util/haptics_helper.h"

namespace game {

namespace {

std::vector<engine::Ref<FollowerManager>>& Followers() {
    return SpawnedCharacters::Instance()->spawnedCharacters;
}

void RaiseBody(Character& body) {
    const GameParameters& p = GameParameters::Instance();
    if (body.rotateTransform) body.rotateTransform->setLocalRotation(engine::Euler(90, 0, 0));
    body.playerAnimator->DoFly();
    engine::DOLocalMoveY(body.transform(), p.endGamePlayerHeight, 1).SetEase(engine::Ease::OutCubic);
}

bool Flying(const FollowerManager& follower) {
    return follower.statePlayer == StatePlayer::EndGame;
}

// A body changes carriers keeping its place in the world, except to or from a follower still
// shrunk inside the cannon: no place can be kept at scale 0, so the body keeps its pose relative
// to its carrier and comes out of the cannon with it.
void HandOver(Character& body, engine::Transform& carrier, bool bothOutside) {
    body.transform().SetParent(&carrier, bothOutside);
}

}  // namespace

void PlayerManager::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = ContactObject(other);
    if (o.CompareTag(Tags::kCollectable)) {
        Collectable& c = *o.GetComponent<Collectable>();
        if (c.collected) return;
        c.Collect();
        if (!isMainPlayer) return;
        if (c.IsCoin()) {
            GameDirector::instance->AddCollectable(c.collectableValue);
            HapticsHelper::SoftImpact();
            SoundManager::Play(Sounds::kCoin);
        } else if (c.IsMultiplier() && c.collectableValue <= 0) {
            HapticsHelper::Die();
            SoundManager::Play(Sounds::kGateTake);
            SpawnedCharacters& line = *SpawnedCharacters::Instance();
            // Our losing rule: a gate that takes followers, touched with none left to take. A gate
            // that takes more than the line holds only empties it.
            if (c.collectableValue < 0 && line.spawnedCharacters.empty()) {
                // A gate hung above a plain hop's reach is passed under, one on the ground hopped over.
                const bool high =
                    other.bounds().min().y - transform().position().y > GameParameters::Instance().jumpHeight;
                GameDirector::instance->LoseGame(high ? "lose.reasonHigh" : "lose.reasonLow",
                                                 {{"count", fmt::format("{}", -c.collectableValue)}});
                return;
            }
            for (int i = 0; i < -c.collectableValue; ++i) line.RemoveLastCharacter(true);
        } else if (c.IsMultiplier()) {
            HapticsHelper::RigidImpact();
            SoundManager::Play(Sounds::kGateAdd);
            for (int i = 0; i < c.collectableValue; ++i)
                SpawnedCharacters::Instance()->AddNewCharacter(*this);
        }
    } else if (o.CompareTag(Tags::kExit)) {
        Collectable& exit = *o.GetComponent<Collectable>();
        // The exit counts once per level: touching it again must not re-enter the end phase.
        if (exit.collected) return;
        GameDirector::instance->FinishPlayer(*this);
        exit.Collect();
        if (nameText) nameText->setEnabled(false);
        if (isMainPlayer) {
            HapticsHelper::Win();
            GameDirector::instance->GoToEndPhase();
        }
    } else if (o.CompareTag(Tags::kStop)) {
        // Only a runner still hopping to the cannon enters it: once per level.
        if (statePlayer == StatePlayer::Movement) EnterCannon();
    } else if (o.CompareTag(Tags::kMultiplier)) {
        HapticsHelper::RigidImpact();
        SoundManager::Play(Sounds::kTargetHit);
        GetMultiplier(o.GetComponent<EndGameMultiplier>()->GrabMultiplier());
    }
}

void PlayerManager::EndPhaseStep() {
    switch (statePlayer) {
        case StatePlayer::Movement:
            RemainingMovement();
            break;
        case StatePlayer::EndGame:
            FlightStep();
            break;
        default:
            break;
    }
}

void PlayerManager::FlightStep() {
    const GameParameters& p = GameParameters::Instance();
    const uint32_t mask = LayerManager::Instance()->worldLimitsMask;
    const engine::Vec3 origin = transform().position();
    float s = drag.x;
    const float r = std::max(std::abs(s), 1.0f);
    float h = 0;
    if (RayDistance(origin, transform().right(), r, mask, &h)) s = std::min(drag.x, h - 1);
    if (RayDistance(origin, -transform().right(), r, mask, &h)) s = std::max(s, 1 - h);
    // Ahead, at least as far as this step goes: a long step must not carry the runner through
    // the end wall unseen.
    const float forward = engine::Engine::current().clock().stepDeltaTime() * p.speedForwardEndgame;
    if (RayDistance(origin, transform().forward(), std::max(r, forward), mask, &h)) NoMoreHoops();
    if (!model) return;  // the end wall may have ended the level just now
    engine::Transform& body = model->transform();
    const engine::Vec3 to(0, p.endGamePlayerHeight, 0);
    body.setLocalPosition(body.localPosition() + (to - body.localPosition()) * 0.05f);
    // At the end wall the bodies burst where they are: flying on would take them through the
    // wall and past the end of the course.
    transform().Translate(engine::Vec3(s, 0, finishing ? 0.0f : forward));
}

void PlayerManager::EnterCannon() {
    engine::Component::StartRoutine(CannonRoutine(engine::Ref<PlayerManager>(this)), "cannon");
}

engine::Task<> PlayerManager::CannonRoutine(engine::Ref<PlayerManager> self) {
    self->statePlayer = StatePlayer::Waiting;
    engine::DOScale(self->transform(), 0.0f, 1.0f);
    const engine::WaitUntil allIn{[] {
        for (const auto& f : Followers())
            if (f && f->statePlayer != StatePlayer::Waiting) return false;
        return true;
    }};
    co_await allIn;
    self->ShootCannon();
}

void PlayerManager::ShootCannon() {
    engine::Component::StartRoutine(ShootRoutine(engine::Ref<PlayerManager>(this)), "shoot");
}

engine::Task<> PlayerManager::ShootRoutine(engine::Ref<PlayerManager> self) {
    const GameParameters& p = GameParameters::Instance();
    LevelManager& level = GameDirector::instance->currentLevel();
    if (level.cannonAnimator) level.cannonAnimator->DoLoad();
    SoundManager::Play(Sounds::kCannonLoad);
    co_await engine::WaitSeconds{1};
    PanelGame& panel = *MenuDirector::instance->panelGame;
    panel.ShowHandTutorial(HandGesture::press);
    const engine::WaitUntil pressed{[self] { return self->holding; }};
    co_await pressed;
    panel.HideHandTutorial();
    if (level.cannonAnimator) level.cannonAnimator->DoShoot();
    SoundManager::Play(Sounds::kCannonShoot);
    co_await engine::WaitSeconds{0.2f};

    self->statePlayer = StatePlayer::EndGame;
    engine::Tweens::KillTarget(self->transform());
    self->transform().setLocalScale(engine::Vec3(1));
    if (self->model) RaiseBody(*self->model);
    panel.ShowHandTutorial(HandGesture::steer);

    const std::vector<engine::Ref<FollowerManager>> shots = Followers();
    for (const auto& follower : shots) {
        co_await engine::WaitSeconds{p.delayBetweenCannonShots};
        if (!follower) continue;
        follower->statePlayer = StatePlayer::EndGame;
        SoundManager::Play(Sounds::kCannonShoot);
        engine::Tweens::KillTarget(follower->transform());
        follower->transform().setLocalScale(engine::Vec3(1));
        if (follower->model) RaiseBody(*follower->model);
    }
}

void PlayerManager::GetMultiplier(float value) {
    // No body left: the level has already ended.
    if (!model) return;
    endGameMultiplier = std::max(endGameMultiplier, value);
    engine::Instantiate(PrefabsManager::Instance().VFX_ConfettiExplosion, model->transform().position(),
                        engine::kIdentity);
    engine::Destroy(model->gameObject());
    model = nullptr;
    SoundManager::Play(Sounds::kBurst);
    engine::Log::Debug("Characters goes boom");
    auto& followers = Followers();
    if (followers.empty()) {
        engine::Log::Debug("Game over");
        GameDirector::instance->GameOver();
        return;
    }
    model = followers[0]->model;
    HandOver(*model, transform(), Flying(*followers[0]));
    for (size_t i = 0; i + 1 < followers.size(); ++i) {
        followers[i]->model = followers[i + 1]->model;
        HandOver(*followers[i]->model, followers[i]->transform(),
                 Flying(*followers[i]) && Flying(*followers[i + 1]));
    }
    followers.back()->model = nullptr;
    engine::Log::Debug("Characters removed from list");
    SpawnedCharacters::Instance()->RemoveLastCharacter(false);
}

void PlayerManager::NoMoreHoops() {
    engine::Component::StartRoutine(EndOfCourse(engine::Ref<PlayerManager>(this)), "end of course");
}

engine::Task<> PlayerManager::EndOfCourse(engine::Ref<PlayerManager> self) {
    if (self->finishing) co_return;
    self->finishing = true;
    engine::Log::Debug("No more hoops! {} characters left", Followers().size());
    const float pause = GameParameters::Instance().delayBetweenExplosionsEndgame;
    // A target may end the level during a pause; the body is gone then and nothing is left to do.
    while (self->model && !Followers().empty()) {
        self->GetMultiplier(self->endGameMultiplier);
        co_await engine::WaitSeconds{pause};
    }
    self->GetMultiplier(self->endGameMultiplier);
}

}  // namespace game
