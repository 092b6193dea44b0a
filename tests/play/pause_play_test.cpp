// Tests: game/ui/panel_pause.cpp, content/ui/pause_panel.cpp, game/core/time_controller.cpp, game/ui/sound_toggle.cpp
// The pause card in the real scene: Back opens it mid-level and game time stands still under it
// (the runner, the physics, slow motion), touches land on the card, not on the runner; its buttons
// resume, switch the sound and quit; and a level paused midway ends exactly as the same level
// played through.

#include <gtest/gtest.h>

#include <string>

#include "content/bot.h"
#include "content/ui/button_taps.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/keyboard.h"
#include "engine/platform/touch_input.h"
#include "engine/ui/button.h"
#include "game/core/game_parameters.h"
#include "game/core/time_controller.h"
#include "game/sound/sound_manager.h"
#include "game/ui/panel_pause.h"
#include "support/game_scene.h"

namespace game::testing {
namespace {

class PauseTest : public GameSceneTest {
  protected:
    // Found through its watcher, which stays active while the card is hidden.
    static PanelPause& card() { return *engine::FindObjectsOfType<PauseOnBack>().at(0)->panel; }
    static bool shown() { return card().gameObject().activeInHierarchy() && card().isShowing; }

    // Frames of the good bot until the runner is `loops` hops along the course.
    void PlayTo(float loops) {
        ASSERT_TRUE(RunUntil(
            [&] {
                return state() == GameState::Game &&
                       runner().walkedDistance > loops * GameParameters::Instance().JumpLength();
            },
            &bot));
    }
    void Press(engine::Key key) {
        engine::Engine::current().service<engine::Keyboard>().Post(key);
        engine->RunFrame(kDt);
    }
    // Finger 1 at `position` in the phase given.
    static void Finger(engine::Vec2 position, engine::TouchPhase phase) {
        engine::Touch finger;
        finger.fingerId = 1;
        finger.position = position;
        finger.phase = phase;
        engine::Engine::current().service<engine::TouchInput>().Inject(finger);
    }
    // Taps the card's button named `name` through the widget layer, as a finger does.
    void TapOnCard(const std::string& name) {
        engine::ui::Button* button = content::ui::PressableButton(name);
        ASSERT_TRUE(button) << name << " cannot be pressed";
        content::ui::Tap(*button, 3);
        engine->RunFrames(3, kDt);
    }

    content::Bot bot;
};

TEST_F(PauseTest, BackStopsGameTimeUnderTheCardAndBackAgainGoesOn) {
    PlayTo(3);
    Press(engine::Key::Back);
    EXPECT_TRUE(shown());
    const float walked = runner().walkedDistance;
    const double gameTime = engine::Engine::current().clock().time;
    // A press on the screen beside the card meets its backdrop: no hold starts under it.
    Finger({270, 60}, engine::TouchPhase::Began);
    engine->RunFrames(120, kDt);
    EXPECT_EQ(runner().walkedDistance, walked);
    EXPECT_EQ(engine::Engine::current().clock().time, gameTime);
    EXPECT_FALSE(TimeController::Instance()->checkScale) << "the press reached the runner";
    Finger({270, 60}, engine::TouchPhase::Ended);
    engine->RunFrame(kDt);

    Press(engine::Key::Back);
    EXPECT_FALSE(card().isShowing);
    engine->RunFrames(30, kDt);
    EXPECT_GT(runner().walkedDistance, walked);
    EXPECT_FALSE(card().gameObject().activeSelf()) << "the card stays after it faded";
}

// Paused in the middle of a held hop, the slow-down holds too, and goes on after.
TEST_F(PauseTest, APauseDuringAHoldStopsTheSlowDownAndResumeGoesBackToIt) {
    PlayTo(2);
    Finger({270, 300}, engine::TouchPhase::Began);
    engine->RunFrames(10, kDt);
    ASSERT_TRUE(TimeController::Instance()->checkScale);
    const float slow = engine::Engine::current().clock().timeScale;
    ASSERT_LT(slow, 1);
    Press(engine::Key::Back);
    engine->RunFrames(30, kDt);
    EXPECT_EQ(engine::Engine::current().clock().timeScale, 0);
    TapOnCard("Resume");
    EXPECT_FALSE(card().isShowing);
    EXPECT_GT(engine::Engine::current().clock().timeScale, 0);
    EXPECT_TRUE(TimeController::Instance()->checkScale);
}

TEST_F(PauseTest, TheCardSwitchesTheSoundAndQuits) {
    PlayTo(1);
    const bool on = SoundManager::IsSoundOn();
    Press(engine::Key::Back);
    engine->RunFrames(30, kDt);
    TapOnCard("Sound");
    EXPECT_EQ(SoundManager::IsSoundOn(), !on);
    EXPECT_TRUE(shown()) << "the switch is not a resume";
    EXPECT_FALSE(engine->quitRequested());
    TapOnCard("Quit");
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(PauseTest, ALevelPausedMidwayEndsAsTheSameLevelPlayedThrough) {
    content::LevelTracker tracker;
    std::optional<content::LevelResult> result;
    auto frame = [&] {
        engine->RunFrame(kDt);
        if (auto ended = tracker.AfterFrame()) result = ended;
    };
    auto playLevel = [&](bool pause) {
        result.reset();
        for (long i = 0; i < 60 * 300 && !result; ++i) {
            if (pause && state() == GameState::Game && runner().walkedDistance > 20) {
                pause = false;
                engine::Engine::current().service<engine::Keyboard>().Post(engine::Key::Back);
                for (int paused = 0; paused < 90; ++paused) frame();
                engine::Engine::current().service<engine::Keyboard>().Post(engine::Key::Back);
            }
            bot.Step();
            frame();
        }
        return result;
    };
    const auto through = playLevel(false);
    ASSERT_TRUE(through && through->won);
    // The same course again: a fresh scene on the same seed and profile.
    session.reset();
    engine.emplace();
    engine::Engine::current().service<engine::OpenStore>().Open(dir.path() / "again");
    engine::Engine::current().service<engine::Analytics>().Open(dir.path() / "again");
    engine::Random::Seed(7);
    session.emplace(*engine);
    tracker = {};
    bot = content::Bot();
    const auto paused = playLevel(true);
    ASSERT_TRUE(paused);
    EXPECT_EQ(paused->coins, through->coins);
    EXPECT_EQ(paused->followers, through->followers);
    EXPECT_EQ(paused->reward, through->reward);
    EXPECT_EQ(paused->frames, through->frames + 90);
}

}  // namespace
}  // namespace game::testing
