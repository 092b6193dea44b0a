// Tests: game/core/splash_director.cpp, content/ui/splash_scene.cpp, game/core/menu_director.cpp
// Start-up on the real scenes: "0-Splash" loads "1-Game" behind its splash, the menu comes up,
// the splash goes 1 second later and its scene 0.7 seconds after that; "1-Game" alone goes
// straight to the menu.

#include "game/core/splash_director.h"

#include <optional>

#include "content/ui/button_taps.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/core/events_manager.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/menu_director.h"
#include "game/ui/panel_menu.h"
#include "support/screen_fixture.h"

namespace game {
namespace {

class StartUpTest : public testing::ScreenFixture {
  protected:
    StartUpTest() {
        menuCast = [this](GameState s) {
            if (s == GameState::Menu && !menuAt) menuAt = engine::Engine::current().clock().time;
        };
        EventsManager::OnChangeGameState().Subscribe(menuCast);
    }
    ~StartUpTest() override { EventsManager::OnChangeGameState().Unsubscribe(menuCast); }

    bool MenuShown() const {
        return MenuDirector::instance && MenuDirector::instance->panelMenu->gameObject().activeInHierarchy();
    }

    Event<GameState>::Handler menuCast;
    std::optional<double> menuAt;
};

TEST_F(StartUpTest, SplashLoadsTheGameAndGivesWayToTheMenu) {
    Load(content::kFirstScene);
    ASSERT_TRUE(SplashDirector::instance);
    engine::Ref<PanelTransitions> splash = SplashDirector::instance->panelSplash;
    std::optional<double> hideAt, unloadAt;
    bool pressableUnderSplash = false, tapped = false;
    for (int frame = 0; frame < 60 * 5 && !unloadAt; ++frame) {
        Frame();
        const double now = engine::Engine::current().clock().time;
        if (splash && !splash->panelFade->blocksRaycasts() && !hideAt) hideAt = now;
        if (!engine::SceneManager::GetSceneByName(kSplashScene)) unloadAt = now;
        if (menuAt && !hideAt && !content::ui::PressableButtons().empty()) pressableUnderSplash = true;
        // A quick player presses play while the splash is still fading out: what the level
        // creates then must go to the game scene, not to the one about to be unloaded.
        if (hideAt && !tapped) {
            EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), kGameScene);
            const auto buttons = content::ui::PressableButtons();
            ASSERT_EQ(buttons.size(), 3u);
            EXPECT_EQ(buttons[0]->gameObject().name(), "Play");
            EXPECT_EQ(buttons[1]->gameObject().name(), "Sound");
            EXPECT_EQ(buttons[2]->gameObject().name(), "Settings");
            content::ui::Tap(*buttons[0], 3);
            tapped = true;
        }
    }
    ASSERT_TRUE(menuAt) << "the menu was never set up";
    ASSERT_TRUE(hideAt);
    ASSERT_TRUE(unloadAt);
    EXPECT_NEAR(*hideAt - *menuAt, 1.0, kDt * 1.01);
    // The unload is asked 0.7 s after the hide and done at the end of that frame.
    EXPECT_NEAR(*unloadAt - *hideAt, 0.7, kDt * 1.01);
    EXPECT_FALSE(pressableUnderSplash) << "the menu took touches through the splash";

    // The game scene is left, and is where new objects go, with the start-up scene's holder kept
    // across the unload.
    EXPECT_TRUE(engine::SceneManager::GetSceneByName(kGameScene));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), kGameScene);
    EXPECT_FALSE(SplashDirector::instance);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_TRUE(GameManager::instance->loadFromInit);
    EXPECT_EQ(engine::FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(GameManager::instance->gameState(), GameState::Menu);
    RunFor(0.5f);
    EXPECT_FALSE(GameDirector::instance->levelEnded()) << "the press did not start a level";
}

// A start-up that breaks leaves nothing to play: the run ends, saying why, rather than showing the
// splash for ever.
TEST_F(StartUpTest, AStartUpThatFailsEndsTheRun) {
    Load(content::kFirstScene);
    engine::Engine& engine = engine::Engine::current();
    for (int frame = 0; frame < 60 * 5 && !engine.quitRequested(); ++frame) {
        // A menu that lost its panel: setting it up fails.
        if (MenuDirector::instance) MenuDirector::instance->panelMenu = nullptr;
        Frame();
    }
    ASSERT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.failure(), "the start-up failed: dereferenced a Ref to an object that no longer exists");
}

TEST_F(StartUpTest, GameSceneAloneShowsTheMenuAtOnce) {
    Load(kGameScene);
    EXPECT_TRUE(menuAt);
    EXPECT_TRUE(MenuShown());
    ASSERT_TRUE(GameManager::instance);
    EXPECT_FALSE(GameManager::instance->loadFromInit);
    EXPECT_FALSE(SplashDirector::instance);
}

}  // namespace
}  // namespace game
