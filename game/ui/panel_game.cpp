#include "game/ui/panel_game.h"

#include <fmt/format.h>

#include "engine/tween/transform_tweens.h"
#include "game/camera/main_camera.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/core/player_director.h"

namespace game {

void PanelGame::Setup() {
    const int level = PlayerDirector::instance->level;
    levelText = fmt::format("{}", level);
    levelNextText = fmt::format("{}", level + 1);
    progress = 0;
    if (text321Transform) text321Transform->setLocalScale(engine::Vec3(0));
    GameManager::instance->StartRoutine(Countdown(engine::Ref<PanelGame>(this)), "countdown");
}

void PanelGame::ShowHandTutorial() {
    if (finger) finger->SetActive(true);
    if (arrowTwoWays) arrowTwoWays->SetActive(true);
}

void PanelGame::HideHandTutorial() {
    if (finger) finger->SetActive(false);
    if (arrowTwoWays) arrowTwoWays->SetActive(false);
}

engine::Task<> PanelGame::Countdown(engine::Ref<PanelGame> self) {
    if (!GameParameters::Instance().useCountdown) {
        if (self->finger) self->finger->SetActive(false);
        if (self->arrowTwoWays) self->arrowTwoWays->SetActive(false);
        GameManager::instance->setGameState(GameState::Game);
        const engine::WaitUntil onGameCamera{
            [] { return MainCamera::Instance() && MainCamera::Instance()->IsGameCamera(); }};
        co_await onGameCamera;
        co_return;
    }
    const engine::Vec3 punch(0.3f);
    self->text321 = "3";
    if (self->text321Transform) self->text321Transform->setLocalScale(engine::Vec3(0));
    co_await engine::WaitSeconds{1};
    if (self->text321Transform)
        engine::DOScale(*self->text321Transform, 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
    co_await engine::WaitSeconds{1};
    self->text321 = "2";
    if (self->text321Transform) engine::DOPunchScale(*self->text321Transform, punch, 0.2f, 10, 1);
    co_await engine::WaitSeconds{1};
    self->text321 = "1";
    if (self->text321Transform) engine::DOPunchScale(*self->text321Transform, punch, 0.2f, 10, 1);
    co_await engine::WaitSeconds{1};
    self->text321 = "Go!";
    if (self->text321Transform) engine::DOPunchScale(*self->text321Transform, punch, 0.2f, 10, 1);
    GameManager::instance->setGameState(GameState::Game);
    co_await engine::WaitSeconds{1};
    if (self->text321Transform)
        engine::DOScale(*self->text321Transform, 0.0f, 0.3f).SetEase(engine::Ease::OutBack);
}

}  // namespace game
