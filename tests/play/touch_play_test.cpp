// Tests: engine/platform/touch_input.cpp, game/input/touch_manager.cpp, game/runner/player_input.cpp, game/runner/player_manager.cpp
// A level of the real scene played with a finger, as a player would: touches go through the
// platform's input, the touch dispatcher and the steering input to the runner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/headless_session.h"
#include "content/ui/button_taps.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/touch_input.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/runner/player_manager.h"
#include "support/temp_dir.h"

namespace {

class TouchPlayTest : public ::testing::Test {
  protected:
    void Finger(engine::TouchPhase phase) {
        engine::Touch t;
        t.fingerId = 1;
        t.phase = phase;
        t.position = {270, 300};
        engine::Engine::current().service<engine::TouchInput>().Inject(t);
        down = phase == engine::TouchPhase::Began;
    }
    // Menus by their buttons; the runner by the finger: a hold through part of loop 2, one held
    // from loop 5 to the exit (every hop high, over the gates that would take followers), and a
    // press that fires the cannon.
    void Script() {
        taps.Step();
        auto* director = game::GameDirector::instance.get();
        if (!director || director->players.empty() || !director->players[0]) return;
        const game::PlayerManager& runner = *director->players[0];
        const game::GameState state = game::GameManager::instance->gameState();
        const float loops = runner.walkedDistance / game::GameParameters::Instance().JumpLength();
        if (state == game::GameState::Game && runner.statePlayer == game::StatePlayer::Movement) {
            const bool hold = (loops > 2.1f && loops < 2.5f) || loops > 5.05f;
            if (hold != down) Finger(hold ? engine::TouchPhase::Began : engine::TouchPhase::Ended);
        } else if (state == game::GameState::EndPhase) {
            if (down && runner.statePlayer == game::StatePlayer::Movement) Finger(engine::TouchPhase::Ended);
            if (!down && runner.statePlayer == game::StatePlayer::Waiting) Finger(engine::TouchPhase::Began);
            if (down && runner.statePlayer == game::StatePlayer::EndGame) Finger(engine::TouchPhase::Ended);
        }
    }

    game::TempDir dir;
    content::ui::ButtonTapper taps;
    bool down = false;
};

TEST_F(TouchPlayTest, AHeldHopRisesToTheNextStepAndTheFingerFiresTheCannon) {
    std::vector<std::string> trace;
    std::vector<content::LevelResult> results;
    {
        engine::Engine engine;
        engine::Engine::current().service<engine::OpenStore>().Open(dir.path());
        engine::Engine::current().service<engine::Analytics>().Open(dir.path());
        content::HeadlessSession session(engine);
        game::PlayerManager::TraceHops([&](const std::string& line) { trace.push_back(line); });
        results = session.Play(
            1, 1.0f / 60.0f, [this] { Script(); }, {}, 60 * 300);
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].won) << results[0].Line();
    ASSERT_GT(trace.size(), 4u);
    EXPECT_EQ(trace[2].rfind("loop=2 height=3.00 ", 0), 0u) << trace[2];
    EXPECT_EQ(trace[3].rfind("loop=3 height=6.00 ", 0), 0u) << trace[3];  // the held hop, on a 3-unit step
    EXPECT_EQ(trace[4].rfind("loop=4 height=3.00 ", 0), 0u) << trace[4];
}

}  // namespace
