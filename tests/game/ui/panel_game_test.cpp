// Tests: game/ui/panel_game.cpp, game/ui/panel_top_game.cpp, content/ui/game_panels.cpp
// The in-game overlay and top bar on the real scene: the countdown's timeline and the moment the
// run starts, the debug slider, the top bar's coins and the follower counter.

#include "game/ui/panel_game.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/core/menu_director.h"
#include "game/core/player_director.h"
#include "game/runner/player_manager.h"
#include "game/runner/spawned_characters.h"
#include "game/ui/coin_counter.h"
#include "game/ui/finger_swipe_anim.h"
#include "game/ui/office_men_counter.h"
#include "game/ui/panel_top_game.h"
#include "support/screen_fixture.h"

namespace game {
namespace {

// Plays the in-game panel frame by frame on the loaded scene and compares its widgets with the
// state of the directors. SetUpLevel is the usual first step: it sets up the level, shows both
// panels and returns the clock time that later times are measured from. Tuning and profile values
// a test wants Setup to see are therefore written before that call. After it, tests change game
// state directly and run a frame before reading widgets that refresh per frame.
class PanelGameTest : public testing::ScreenFixture {
  protected:
    PanelGameTest() {
        Load(content::kGameScene);
        Frame();
        panel = MenuDirector::instance->panelGame.get();
    }
    // What the play button does once the curtain is up; returns the game time.
    double SetUpLevel() {
        GameDirector::instance->Setup();
        panel->Show(0);
        MenuDirector::instance->panelTopGame->Show(0);
        return engine::Engine::current().clock().time;
    }
    GameState state() const { return GameManager::instance->gameState(); }
    float figureScale() const { return panel->text321->transform().localScale().x; }

    PanelGame* panel = nullptr;
};

TEST_F(PanelGameTest, CountdownShowsItsFiguresAndStartsTheRunAtGo) {
    // The timeline below holds only with the countdown on, so a changed default stops the test
    // here rather than at each step.
    ASSERT_TRUE(GameParameters::Instance().useCountdown);
    ASSERT_EQ(state(), GameState::Menu);
    const double start = SetUpLevel();
    struct Step {
        float at;  // seconds after Setup
        const char* figure;
        float scale;
        GameState state;
    };
    // Each figure is checked once its tween (0.2 s in, 0.2 s punches, 0.3 s out) has ended.
    const Step steps[] = {{0.5f, "3", 0, GameState::Menu},  {1.5f, "3", 1, GameState::Menu},
                          {2.5f, "2", 1, GameState::Menu},  {3.5f, "1", 1, GameState::Menu},
                          {3.95f, "1", 1, GameState::Menu}, {4.5f, "Go!", 1, GameState::Game},
                          {5.5f, "Go!", 0, GameState::Game}};
    // Set once, on the first frame that ends in the Game state; later frames leave it alone.
    std::optional<double> runAt;
    for (const Step& s : steps) {
        // Stopping half a frame early lands on the frame nearest to s.at, so rounding in the clock
        // cannot add another one.
        while (engine::Engine::current().clock().time - start < s.at - kDt * 0.5) {
            Frame();
            if (!runAt && state() == GameState::Game) runAt = engine::Engine::current().clock().time - start;
        }
        SCOPED_TRACE(s.at);
        EXPECT_EQ(panel->text321->text(), s.figure);
        EXPECT_NEAR(figureScale(), s.scale, 1e-3f);
        EXPECT_EQ(state(), s.state);
    }
    ASSERT_TRUE(runAt);
    // The start is noticed only after a whole frame has run, so it may read up to one frame late.
    EXPECT_NEAR(*runAt, 4.0, kDt * 1.01);
}

// Each figure is heard on the frame it appears: "3" as it grows in, "2" and "1" as they replace
// it, and the "Go" sound with "Go!" and the start of the run, a second apart.
TEST_F(PanelGameTest, EachFigureOfTheCountdownIsHeardOnTheFrameItAppears) {
    // Shared with the sink below by reference: a sound logged during Frame() gets the same number
    // as the figure seen right after that call.
    int frame = 0;
    std::vector<std::pair<int, std::string>> heard;  // frame, effect
    // Effects are observed through their debug log lines, which is why verbose logging is turned
    // on.
    engine::Log::SetVerbose(true);
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
        // The prefix is 7 characters long. In "sound: Count x1" the " x" is found at 12, so 5
        // characters from position 7 give "Count".
        if (level == engine::LogLevel::Debug && m.starts_with("sound: ") &&
            m.find(" x") != std::string_view::npos)
            heard.emplace_back(frame, std::string(m.substr(7, m.find(" x") - 7)));
    });
    const double start = SetUpLevel();
    std::vector<std::pair<int, std::string>> shown;  // frame, figure (or "in" as "3" grows)
    std::vector<double> at;                          // seconds after Setup, of each shown entry
    // The text already reads "3" after Setup while its scale is 0, so the first figure's
    // appearance is taken from the scale and the later ones from a change of text.
    std::string figure = panel->text321->text();
    bool grown = false;
    // Ends once the run has started and four entries are noted, or after 360 frames if the
    // countdown stalls; the size check below then reports it.
    for (; frame < 60 * 6 && !(state() == GameState::Game && shown.size() == 4); ++frame) {
        Frame();
        if (!grown && figureScale() > 0) {
            grown = true;
            shown.emplace_back(frame, "3");
            at.push_back(engine::Engine::current().clock().time - start);
        }
        if (panel->text321->text() != figure) {
            figure = panel->text321->text();
            shown.emplace_back(frame, figure);
            at.push_back(engine::Engine::current().clock().time - start);
            // Holds both ways: the state is Game on the frame that brings "Go!", and not yet on
            // those that bring "2" and "1".
            EXPECT_EQ(state() == GameState::Game, figure == "Go!") << figure;
        }
    }
    // The sink refers to local variables, so it is removed before the first ASSERT, which may
    // leave the function early.
    engine::Log::SetSink({});
    engine::Log::SetVerbose(false);
    ASSERT_EQ(shown.size(), 4u);
    const char* const figures[] = {"3", "2", "1", "Go!"};
    std::vector<std::pair<int, std::string>> expected;
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].second, figures[i]);
        // The entries are due at 1, 2, 3 and 4 seconds, each with a frame of leeway.
        EXPECT_NEAR(at[i], 1.0 + static_cast<double>(i), kDt * 1.01) << figures[i];
        expected.emplace_back(shown[i].first, i < 3 ? "Count" : "Go");
    }
    // Other effects may sound in the meantime and are dropped. What remains must match in order,
    // frame and number, so a figure heard twice fails as well.
    std::erase_if(heard, [](const auto& h) { return h.second != "Count" && h.second != "Go"; });
    EXPECT_EQ(heard, expected);
}

TEST_F(PanelGameTest, WithoutCountdownTheRunStartsInsideSetupWithoutTheHand) {
    // Changed before SetUpLevel because Setup decides on it; the checks follow without a frame in
    // between, so the run must have started within that call.
    GameParameters::Instance().useCountdown = false;
    SetUpLevel();
    EXPECT_EQ(state(), GameState::Game);
    EXPECT_FALSE(panel->finger->gameObject().activeSelf());
    EXPECT_FALSE(panel->arrowTwoWays->gameObject().activeSelf());
}

TEST_F(PanelGameTest, TheHandHoldsFromTheRunsStartUntilAHoldRaisesAHop) {
    SetUpLevel();
    PlayerManager& runner = GameDirector::instance->playerManagerMe();
    // Through the countdown and the opening a hold does nothing, and no hand asks for one.
    int framesWithHand = 0, framesBefore = 0;
    // Capped at 600 frames so that a runner who never reaches Movement fails the assertion below
    // instead of hanging the test.
    for (; framesBefore < 60 * 10 && runner.statePlayer != StatePlayer::Movement; ++framesBefore) {
        // Counted before the frame runs, so the frame that switches the runner to Movement is not
        // included.
        framesWithHand += panel->handGesture() ? 1 : 0;
        Frame();
    }
    ASSERT_EQ(runner.statePlayer, StatePlayer::Movement);
    // At 60 frames a second the countdown alone takes 240, so the runner must start moving later
    // than that.
    EXPECT_GT(framesBefore, 4 * 60);
    EXPECT_EQ(framesWithHand, 0);
    // Gives the panel a frame to notice that the runner has reached Movement.
    Frame();
    EXPECT_EQ(panel->handGesture(), HandGesture::hold);
    EXPECT_EQ(panel->finger->movementType, MovementType::hold);
    EXPECT_EQ(panel->finger->handPositionA, panel->handHoldPoint);
    EXPECT_FALSE(panel->arrowTwoWays->gameObject().activeSelf());
    EXPECT_EQ(panel->handCaption->text(), "HOLD TO HOP HIGHER");

    const float L = GameParameters::Instance().JumpLength();
    // Runs frames until the runner is in the first twentieth of a hop, past the first hop. With L
    // at 4 and 8.1 walked, x is 2.025 and the fraction 0.025, so it stops there. It returns false
    // after 1200 frames, which the callers assert on.
    auto loopStart = [&] {
        for (int i = 0; i < 60 * 20; ++i, Frame()) {
            const float x = runner.walkedDistance / L;
            if (state() == GameState::Game && runner.statePlayer == StatePlayer::Movement && x > 1 &&
                x - std::floor(x) < 0.05f)
                return true;
        }
        return false;
    };
    // Presses and releases the runner directly, with the game running in between, so the hold's
    // length is in game time.
    auto holdFor = [&](float seconds) {
        runner.DoPress();
        RunFor(seconds);
        runner.DoRelease();
    };
    ASSERT_TRUE(loopStart());
    holdFor(0.05f);  // a press that leaves the hop plain teaches nothing yet
    EXPECT_EQ(panel->handGesture(), HandGesture::hold);
    ASSERT_TRUE(loopStart());
    holdFor(0.3f);
    EXPECT_EQ(panel->handGesture(), std::nullopt);
    EXPECT_FALSE(GameDirector::instance->showingHandTutorial);
}

TEST_F(PanelGameTest, TheHandDragsInTheFlightUntilThePlayerSteersAndGoesWithTheLevel) {
    SetUpLevel();
    // Called directly, so the steering hand can be checked without playing on to the flight.
    panel->ShowHandTutorial(HandGesture::steer);
    EXPECT_EQ(panel->finger->movementType, MovementType::linear);
    EXPECT_EQ(panel->finger->handPositionA, panel->handSwipeFrom);
    EXPECT_EQ(panel->finger->handPositionB, panel->handSwipeTo);
    EXPECT_TRUE(panel->arrowTwoWays->gameObject().activeSelf());
    EXPECT_EQ(panel->handCaption->text(), "DRAG TO STEER");
    Frame();
    EXPECT_EQ(panel->handGesture(), HandGesture::steer);
    // Stands in for a finger's drag; the panel reads it on the next frame and puts the hand and
    // the arrow away.
    GameDirector::instance->playerManagerMe().drag = {0.05f, 0};
    Frame();
    EXPECT_EQ(panel->handGesture(), std::nullopt);
    EXPECT_FALSE(panel->arrowTwoWays->gameObject().activeSelf());

    // This gesture shares the hold movement with the hop tutorial; only the caption tells them
    // apart, and the arrow stays hidden.
    panel->ShowHandTutorial(HandGesture::press);
    EXPECT_EQ(panel->finger->movementType, MovementType::hold);
    EXPECT_FALSE(panel->arrowTwoWays->gameObject().activeSelf());
    EXPECT_EQ(panel->handCaption->text(), "PRESS TO FIRE");
    // Ends the level with the hand still up and no press made, so the hand has to go because of
    // the level's end alone.
    GameDirector::instance->GameOver();
    Frame();
    EXPECT_EQ(panel->handGesture(), std::nullopt);
}

TEST_F(PanelGameTest, SliderRoundsSpeedDragToTwoDecimalsWithAPoint) {
    SetUpLevel();
    // 2.3456 becomes 234.56 hundredths, rounded to 235, hence 2.35 in both the tuning and the
    // label. A whole value such as 3 is shown without decimals.
    panel->sliderDebug->setValue(2.3456f);  // bound to SetSlider in the scene
    EXPECT_FLOAT_EQ(GameParameters::Instance().speedDrag, 2.35f);
    EXPECT_EQ(panel->sliderText->text(), "Slider: 2.35");
    panel->sliderDebug->setValue(3.0f);
    EXPECT_EQ(panel->sliderText->text(), "Slider: 3");
}

TEST_F(PanelGameTest, SetupShowsSpeedDragWithoutChangingIt) {
    // Beyond the slider's range: showing it must not clip the tuning.
    GameParameters::Instance().speedDrag = 25.125f;
    // 25.125 has a third decimal as well: if showing it went back through the slider's handler, it
    // would come out rounded or clipped.
    SetUpLevel();
    EXPECT_FLOAT_EQ(GameParameters::Instance().speedDrag, 25.125f);
    EXPECT_EQ(panel->sliderText->text(), "Slider: 25.125");
}

TEST_F(PanelGameTest, LevelNumbersAndTopBarCoinsFollowTheProfileThePickUpsAndThePayOut) {
    PlayerDirector::instance->level = 7;
    PlayerDirector::instance->coins = 10;
    SetUpLevel();
    EXPECT_EQ(panel->levelText->text(), "7");
    EXPECT_EQ(panel->levelNextText->text(), "8");
    PanelTopGame& top = *MenuDirector::instance->panelTopGame;
    EXPECT_EQ(top.textCoins->text(), "10");
    // The bar keeps the fraction and rounds only what it shows: 10.5 reads 11 and 11.0 reads 11
    // too. Had it stored the rounded 11, the second half coin would give 12.
    top.AddCoins(0.5f);
    EXPECT_EQ(top.textCoins->text(), "11");
    top.AddCoins(0.5f);
    EXPECT_EQ(top.textCoins->text(), "11");
    // Coins picked up in the run feed the bar on the next frame.
    GameDirector::instance->AddCollectable(3);
    Frame();
    EXPECT_EQ(top.textCoins->text(), "14");
}

TEST_F(PanelGameTest, RunCoinCounterShowsThisRunsPickUpsFromZero) {
    SetUpLevel();
    CoinCounter* counter = engine::FindObjectOfType<CoinCounter>();
    ASSERT_NE(counter, nullptr);
    Frame();
    EXPECT_EQ(counter->coinAmountText->text(), "0");
    // Two pick-ups before one frame must both count: 3 and 12 make 15.
    GameDirector::instance->AddCollectable(3);
    GameDirector::instance->AddCollectable(12);
    Frame();
    EXPECT_EQ(counter->coinAmountText->text(), "15");
    // The next level counts again from nothing.
    GameDirector::instance->Setup();
    Frame();
    EXPECT_EQ(counter->coinAmountText->text(), "0");
}

TEST_F(PanelGameTest, FollowerCounterFollowsTheRegistryOutsideTheMenu) {
    SetUpLevel();
    OfficeMenCounter& counter = *panel->officeMenCounter;
    const std::string initial = counter.textAmount->text();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with "0/"; what follows from position 2 is the total.
    ASSERT_EQ(initial.rfind("0/", 0), 0u) << initial;
    const int total = std::stoi(initial.substr(2));
    // With a total of 1, the first follower would complete the set and bring up the tick instead
    // of "1/1".
    ASSERT_GT(total, 1);
    SpawnedCharacters& registry = *SpawnedCharacters::Instance();
    PlayerManager& runner = GameDirector::instance->playerManagerMe();

    // The countdown has not run yet, so the game is still in the Menu state and the counter must
    // ignore the new follower.
    registry.AddNewCharacter(runner);
    Frame();
    EXPECT_EQ(counter.textAmount->text(), initial) << "refreshed in the menu";

    // Set directly to skip the countdown; the follower registered earlier now shows up on the next
    // frame.
    GameManager::instance->setGameState(GameState::Game);
    Frame();
    EXPECT_EQ(counter.textAmount->text(), "1/" + std::to_string(total));
    EXPECT_TRUE(counter.particleSystem->isPlaying());

    // Starts at 1 because one follower is already registered; the rest complete the set, and the
    // tick replaces the text.
    for (int i = 1; i < total; ++i) registry.AddNewCharacter(runner);
    Frame();
    EXPECT_FALSE(counter.textAmount->enabled());
    EXPECT_TRUE(counter.tick->enabled());

    // Dropping one below the total has to undo the swap, with the text back and the tick gone.
    registry.RemoveLastCharacter(false);
    Frame();
    EXPECT_EQ(counter.textAmount->text(), std::to_string(total - 1) + "/" + std::to_string(total));
    EXPECT_TRUE(counter.textAmount->enabled());
    EXPECT_FALSE(counter.tick->enabled());
}

}  // namespace
}  // namespace game
