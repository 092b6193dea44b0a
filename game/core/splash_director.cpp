#include "game/core/splash_director.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/menu_director.h"
#include "game/ui/panel_transitions.h"

namespace game {

void SplashDirector::Awake() {
    if (!BecomeInstance(Second::StaysInert)) return;
    loading_ = GameManager::instance->StartRoutine(Load(engine::Ref<SplashDirector>(this)), "splash");
}

float SplashDirector::progress() const {
    if (menuReady_) return 1;
    if (!loadOperation) return 0;
    // The load stops at 0.9 while its activation is held back, and is done once the scene is up.
    return std::min(loadOperation->progress(), 0.9f);
}

void SplashDirector::Update() {
    // Past a failed start-up there is nothing the player could do: the run ends, saying why.
    if (loading_.state() == engine::RoutineState::Failed)
        engine::Engine::current().Fail("the start-up failed: " + loading_.error());
    if (!progressFill) return;
    // About half a second from empty to full, never ahead of the real progress.
    const float target = progress();
    shownProgress_ =
        std::min(target, shownProgress_ + engine::Engine::current().clock().unscaledDeltaTime * 2.0f);
    progressFill->setAnchorMax({shownProgress_, progressFill->anchorMax().y});
}

engine::Task<> SplashDirector::Load(engine::Ref<SplashDirector> self) {
    co_await engine::NextFrame{};
    GameManager::instance->loadFromInit = true;
    self->loadOperation = engine::SceneManager::LoadSceneAsync(kGameScene, engine::LoadSceneMode::Additive);
    self->loadOperation->allowSceneActivation = false;
    const std::shared_ptr<engine::AsyncOperation> op = self->loadOperation;
    const engine::WaitWhile loading{[op] { return !op->isDone() && op->progress() < 0.9f; }};
    co_await loading;
    op->allowSceneActivation = true;
    const engine::WaitUntil menuDirector{[] { return static_cast<bool>(MenuDirector::instance); }};
    co_await menuDirector;
    // What the game makes from now on belongs to the game scene, not to the one about to go.
    if (engine::Scene* game = engine::SceneManager::GetSceneByName(kGameScene))
        engine::SceneManager::SetActiveScene(*game);
    MenuDirector::instance->Setup();
    self->menuReady_ = true;
    co_await engine::WaitSeconds{1};
    self->panelSplash->Hide(0);
    co_await engine::WaitSeconds{0.7f};
    engine::SceneManager::UnloadSceneAsync(kSplashScene);
}

}  // namespace game
