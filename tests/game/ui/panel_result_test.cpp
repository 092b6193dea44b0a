// Tests: game/ui/panel_result.cpp, content/ui/result_panels.cpp
// The result panels on the real scene: the win card's timed reveal and its texts, the lose card's
// delays, and the restart through the loading curtain, pressed by touch like a player does.

#include "game/ui/panel_result.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/ui/button_taps.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/menu_director.h"
#include "game/core/player_director.h"
#include "game/runner/player_manager.h"
#include "game/ui/panel_game.h"
#include "game/ui/panel_top_game.h"
#include "game/ui/texts.h"
#include "support/screen_fixture.h"

namespace game {
namespace {

// Follows the win and lose cards through their timed steps and on to the next level. Timed tests
// note the clock right after Setup and look just before and just after a step is due; Revealed
// turns the win card's four steps into one number and fails if they appear out of order. Tests of
// the whole flow go through GameDirector::GameOver and real taps, so they also cover the top bar's
// balance, the tap that skips the reveal and the loading curtain.
class PanelResultTest : public testing::ScreenFixture {
  protected:
    PanelResultTest() {
        Load(content::kGameScene);
        Frame();
        win = MenuDirector::instance->panelGameOver.get();
        lose = MenuDirector::instance->panelLose.get();
    }
    // Which of the four reveal steps are showing: coins, multiplier, reward, button.
    int Revealed() const {
        const bool steps[] = {win->coinsPanel->activeSelf(), win->textMultiplier->gameObject().activeSelf(),
                              win->coinsMultipliedPanel->activeSelf(), win->buttonNext->activeSelf()};
        int n = 0;
        while (n < 4 && steps[n]) ++n;
        // The loop above stops at the first hidden step, so a later one that shows is out of
        // order: coins and reward without the multiplier give n = 1 and a failure for step 2.
        for (int i = n; i < 4; ++i) EXPECT_FALSE(steps[i]) << "step " << i << " out of order";
        return n;
    }
    // Runs until `seconds` after `start`.
    void RunUntil(double start, double seconds) {
        while (engine::Engine::current().clock().time - start < seconds - kDt * 0.5) Frame();
    }

    PanelGameOver* win = nullptr;
    PanelLose* lose = nullptr;
};

TEST_F(PanelResultTest, WinRevealsARowEveryHalfSecondThenTheButton) {
    // The reward is passed in, not worked out by the card: 37 times 2.5 is 92.5, and the text has
    // to be the given 92.
    win->Setup(1, 37, 92, 2.5f, 0);
    const double start = engine::Engine::current().clock().time;
    EXPECT_TRUE(win->gameObject().activeSelf());
    EXPECT_EQ(win->textCoins->text(), "37");
    EXPECT_EQ(win->textMultiplier->text(), "x2.5");
    EXPECT_EQ(win->textCoinsMultiplied->text(), "92");
    EXPECT_TRUE(win->confetiFX->isPlaying());
    EXPECT_EQ(Revealed(), 0);
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        // Two frames on either side bracket each step: the second is still hidden just before 1 s
        // and showing just after it.
        RunUntil(start, 0.5 * step - 2 * kDt);
        EXPECT_EQ(Revealed(), step - 1);
        RunUntil(start, 0.5 * step + 2 * kDt);
        EXPECT_EQ(Revealed(), step);
    }
}

TEST_F(PanelResultTest, ATapSkipsTheRevealAndTheBalanceCountsUpWithTheReward) {
    GameDirector& director = *GameDirector::instance;
    PlayerDirector::instance->coins = 100;
    director.Setup();
    MenuDirector::instance->panelTopGame->Show(0);
    director.AddCollectable(20);
    Frame();
    const engine::ui::Text& balance = *MenuDirector::instance->panelTopGame->textCoins;
    ASSERT_EQ(balance.text(), "120");  // the run's pick-ups, as they came
    // The 20 coins picked up times 3 make 60. They go onto the profile's 100, which does not yet
    // hold the 20 the bar already shows, hence 160 and not 180.
    director.playerManagerMe().endGameMultiplier = 3;
    director.GameOver();  // pays 60: the profile holds 160 at once
    ASSERT_EQ(PlayerDirector::instance->coins, 160);
    RunFor(0.6f);  // the coins row is up, the reward row not yet
    EXPECT_EQ(Revealed(), 1);
    EXPECT_EQ(balance.text(), "120") << "the bar ran ahead of the card";

    // A tap anywhere but on a button: the rest shows at once and the bar counts up.
    const std::vector<engine::ui::Button*> pressable = content::ui::PressableButtons();
    // While the reveal runs, the only thing to press is the skip area; the next button must not be
    // reachable yet.
    ASSERT_EQ(pressable.size(), 1u);
    EXPECT_EQ(&pressable[0]->gameObject(), win->revealSkip.get());
    content::ui::Tap(*pressable[0], 4);
    RunFor(3 * kDt);
    EXPECT_EQ(Revealed(), 4);
    EXPECT_FALSE(win->revealSkip->activeSelf());
    RunFor(0.2f);
    // Sampled in the middle of the count, so a bar that jumps straight to 160 or has not started
    // fails.
    const int counting = std::stoi(balance.text());
    EXPECT_GT(counting, 120);
    EXPECT_LT(counting, 160);
    // A full count-up length on top of the time already passed is enough to reach the final
    // balance.
    RunFor(PanelGameOver::kCountUpSeconds);
    EXPECT_EQ(balance.text(), "160");
}

TEST_F(PanelResultTest, MultiplierHasOneDecimalAndTheRewardIsShownAsGiven) {
    const struct {
        float multiplier;
        int reward;
        const char* text;
    } cases[] = {{1, 0, "x1.0"}, {1.5f, 15, "x1.5"}, {3, 7, "x3.0"}, {12.75f, 1, "x12.8"}};
    // The same card is set up again each time, so old texts have to be replaced. Ten coins at 3
    // with a reward of 7 must show 7, not 30.
    for (const auto& c : cases) {
        win->Setup(1, 10, c.reward, c.multiplier, 0);
        EXPECT_EQ(win->textMultiplier->text(), c.text);
        EXPECT_EQ(win->textCoinsMultiplied->text(), std::to_string(c.reward));
    }
}

TEST_F(PanelResultTest, TheLoseTitleFitsHowFarTheRunnerGot) {
    // The title changes at three quarters of the way, with 0.75 itself already on the closer side.
    const struct {
        float progress;
        const char* title;
    } cases[] = {{0, "OUT OF FOLLOWERS!"}, {0.2f, "OUT OF FOLLOWERS!"}, {0.74f, "OUT OF FOLLOWERS!"},
                 {0.75f, "SO CLOSE!"},     {0.95f, "SO CLOSE!"},        {1, "SO CLOSE!"}};
    for (const auto& c : cases) {
        lose->Setup(0, "lose.reasonLow", {{"count", "2"}}, c.progress);
        EXPECT_EQ(lose->textTitle->text(), c.title) << c.progress;
        EXPECT_EQ(lose->textReason->text(),
                  "A \u20132 gate took a follower\nyou did not have:\nhold to hop over red gates!");
    }
}

TEST_F(PanelResultTest, TheLoseCardSaysItAgainInANewLanguage) {
    lose->Setup(0, "lose.reasonHigh", {{"count", "3"}}, 0.9f);
    // Changed after Setup and without another one, so the card has to fill in its texts again from
    // the key, count and progress it was given.
    Texts::SetCurrent("de");
    EXPECT_EQ(lose->textTitle->text(), "KNAPP!");
    // A line too long for the card may be broken at a space; the words are the German ones.
    std::string reason = lose->textReason->text();
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    EXPECT_EQ(
        reason,
        "Ein \u20133-Tor nahm einen Follower, den du nicht hattest: unter hohen roten Toren flach hüpfen!");
}

TEST_F(PanelResultTest, LoseShowsAfterTheDelayAndItsButtonHalfASecondLater) {
    lose->Setup(1);
    const double start = engine::Engine::current().clock().time;
    // The flag is set at once although the card stays inactive for its delay, so a pending card
    // already counts as showing.
    EXPECT_TRUE(lose->isShowing);
    EXPECT_FALSE(lose->gameObject().activeSelf());
    RunUntil(start, 1 - 2 * kDt);
    EXPECT_FALSE(lose->gameObject().activeSelf());
    RunUntil(start, 1 + 2 * kDt);
    EXPECT_TRUE(lose->gameObject().activeSelf());
    EXPECT_FALSE(lose->buttonNext->activeSelf());
    // The button's half second starts when the card appears, not at Setup: 1 s and 0.5 s make 1.5
    // s.
    RunUntil(start, 1.5 + 2 * kDt);
    EXPECT_TRUE(lose->buttonNext->activeSelf());
}

TEST_F(PanelResultTest, NextBuildsTheNextLevelBehindTheCurtain) {
    GameDirector& director = *GameDirector::instance;
    director.Setup();
    director.GameOver();
    ASSERT_EQ(GameManager::instance->gameState(), GameState::GameOver);
    // Read after the level has ended and compared with the label at the end, so pressing the
    // button must not raise the level once more.
    const int level = PlayerDirector::instance->level;
    // The button cannot be pressed before the reveal has shown it.
    for (const engine::ui::Button* b : content::ui::PressableButtons())
        EXPECT_NE(&b->gameObject(), win->buttonNext.get());
    // Just past the fourth reveal step at 2 s, which brings the button.
    RunFor(2.1f);
    const auto buttons = content::ui::PressableButtons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(&buttons[0]->gameObject(), win->buttonNext.get());
    content::ui::Tap(*buttons[0], 5);
    RunFor(0.1f);
    PanelTransitions& loading = *MenuDirector::instance->panelLoading;
    EXPECT_TRUE(loading.isShowing);
    // The old level must stay in place while the curtain is still closing, or the rebuild would be
    // seen.
    EXPECT_TRUE(director.levelEnded()) << "set up before the curtain was up";
    EXPECT_FALSE(win->confetiFX->isPlaying());
    // By now the curtain has closed, the next level has been set up behind it and the curtain has
    // gone again.
    RunFor(0.3f);
    EXPECT_FALSE(director.levelEnded());
    EXPECT_FALSE(win->gameObject().activeSelf());
    EXPECT_FALSE(loading.isShowing);
    EXPECT_EQ(MenuDirector::instance->panelGame->levelText->text(), std::to_string(level));
    EXPECT_EQ(MenuDirector::instance->panelGame->text321->text(), "3");
    // The phase stays GameOver until the new countdown says "Go!".
    EXPECT_EQ(GameManager::instance->gameState(), GameState::GameOver);
}

}  // namespace
}  // namespace game
