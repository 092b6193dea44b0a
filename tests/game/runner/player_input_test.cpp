// Tests: game/runner/player_input.cpp, game/runner/in_game_joystick_controller.cpp
#include "game/runner/player_input.h"

#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/runner/in_game_joystick_controller.h"
#include "tests/game/runner/runner_fixture.h"

namespace game {
namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

// Only the finger, phase and position are filled in; everything else in the Touch keeps its
// default.
Touch At(int finger, TouchPhase phase, Vec2 position) {
    Touch t;
    t.fingerId = finger;
    t.phase = phase;
    t.position = position;
    return t;
}

// With a 1000-pixel-wide screen, one pixel of finger travel is 0.001 of a width, which keeps the
// expected numbers below easy to work out. Tests that need the other control type overwrite it in
// their own body, after this constructor has run.
class PlayerInputTest : public testing::RunnerFixture {
  protected:
    PlayerInputTest() {
        engine::Engine::current().service<engine::Screen>().SetSize(1000, 2000);
        GameParameters& p = GameParameters::Instance();
        p.dragSensitivity = 4;
        p.deadzone = 0.1f;
        p.maxDragForce = 2;
        p.speedDrag = 3;
        p.controlType = GameParameters::ControlType::ChangeSpeed;
    }
    // A frame in which the platform reports these touches.
    void Touches(std::vector<Touch> touches) {
        // The frame runs before the dispatch, so a test reads the drag and hold state just as the
        // touch handlers left them, before another frame can brake the drag.
        engine.RunFrame(kDt);
        TouchManager::Dispatch(touches);
    }
    // Valid only after the runner has been set up for the player, since it dereferences the input
    // component.
    PlayerInput& input() { return *runner->playerInput; }
};

// The name becomes the test's suffix, so it may hold only letters, digits and underscores.
struct StickCase {
    const char* name;
    Vec2 to;  // the finger went down at (500, 500)
    // Expected result: offset in screen widths times sensitivity, rescaled past the dead zone,
    // times the maximum force. For 125 pixels that is 0.125 x 4 = 0.5, then (0.5 - 0.1) / 0.9 =
    // 0.444, then x 2 = 0.889. An offset of 20 pixels reads 0.08, under the dead zone, and gives
    // 0.
    Vec2 drag;
};

class StickSteering : public PlayerInputTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickSteering, FollowsTheOffsetFromTouchDown) {
    StartLevel();
    Touches({At(0, TouchPhase::Began, {500, 500})});
    Touches({At(0, TouchPhase::Moved, GetParam().to)});
    EXPECT_NEAR(runner->drag.x, GetParam().drag.x, 1e-4);
    EXPECT_NEAR(runner->drag.y, GetParam().drag.y, 1e-4);
    // Staying put keeps steering: the stick is an offset, not a movement.
    Touches({At(0, TouchPhase::Stationary, GetParam().to)});
    EXPECT_NEAR(runner->drag.x, GetParam().drag.x, 1e-4);
}

// Sensitivity 4: an eighth of a screen width reads 0.5; dead zone 0.1; full stick gives 2.
INSTANTIATE_TEST_SUITE_P(
    Table, StickSteering,
    ::testing::Values(StickCase{"half_stick", {625, 500}, {2 * 0.4f / 0.9f, 0}},
                      StickCase{"full_stick", {750, 500}, {2, 0}},
                      StickCase{"beyond_full_is_clamped", {1000, 500}, {2, 0}},
                      StickCase{"inside_the_dead_zone", {520, 500}, {0, 0}},
                      StickCase{"vertical_counts_in_widths", {500, 375}, {0, -2 * 0.4f / 0.9f}},
                      StickCase{"no_offset", {500, 500}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInputTest, FingerMovementSteersByItsChangeAndStopsWhenLifted) {
    GameParameters::Instance().controlType = GameParameters::ControlType::ChangePosition;
    StartLevel();
    Touches({At(0, TouchPhase::Began, {500, 500})});
    // The per-event drags must add up to the net travel: 0.6 + 0 + 0.6 - 0.3 = 0.9, the same as
    // going from 500 to 575 in one step.
    Vec2 total{0, 0};
    // Each pair is a phase and the finger's x; y stays at 500. The stationary event must give 0
    // here, where the stick mode would repeat its last drag.
    const std::pair<TouchPhase, float> moves[] = {{TouchPhase::Moved, 550},
                                                  {TouchPhase::Stationary, 550},
                                                  {TouchPhase::Moved, 600},
                                                  {TouchPhase::Moved, 575}};
    const float expected[] = {0.6f, 0, 0.6f, -0.3f};  // 1/20 screen width x 4 x 3 per 50 px
    for (int i = 0; i < 4; ++i) {
        Touches({At(0, moves[i].first, {moves[i].second, 500})});
        EXPECT_NEAR(runner->drag.x, expected[i], 1e-4) << "event " << i;
        total += runner->drag;
    }
    EXPECT_NEAR(total.x, (75.0f / 1000) * 4 * 3, 1e-4);  // the whole gesture
    Touches({At(0, TouchPhase::Ended, {575, 500})});
    EXPECT_EQ(runner->drag, Vec2(0, 0));
    EXPECT_FALSE(runner->holding);
}

TEST_F(PlayerInputTest, OnlyTheFirstFingerCountsAndALostEndReleasesWhenNoFingerIsDown) {
    StartLevel();
    Touches({At(0, TouchPhase::Began, {500, 500})});
    EXPECT_TRUE(runner->holding);
    // The first finger is still reported while the second lands, because each dispatch lists all
    // the fingers that are down.
    Touches({At(0, TouchPhase::Stationary, {500, 500}), At(1, TouchPhase::Began, {900, 900})});
    Touches({At(1, TouchPhase::Moved, {100, 900})});
    EXPECT_EQ(runner->drag, Vec2(0, 0));  // the second finger does not steer
    Touches({At(0, TouchPhase::Ended, {500, 500}), At(1, TouchPhase::Stationary, {100, 900})});
    EXPECT_FALSE(runner->holding);  // lifting the first releases while the second stays down

    // A new first finger whose end never arrives: released on the first frame without fingers.
    Touches({At(1, TouchPhase::Ended, {100, 900})});
    Touches({At(2, TouchPhase::Began, {500, 500})});
    EXPECT_TRUE(runner->holding);
    // Emptying the list without an Ended event leaves the frame run below as the only thing that
    // can release the hold.
    TouchManager::touchEvents().clear();  // the platform lost the finger
    engine.RunFrame(kDt);
    EXPECT_FALSE(runner->holding);
    EXPECT_FALSE(input().readingTouch);
}

TEST_F(PlayerInputTest, MenuTouchesTrackButNeitherPressNorSteerAndGameOverTouchesAreIgnored) {
    runner->Setup({0, 0, 0}, engine::kIdentity, "You", true);
    holder->setGameState(GameState::Menu);
    Touches({At(0, TouchPhase::Began, {500, 500})});
    EXPECT_TRUE(input().readingTouch);
    EXPECT_FALSE(runner->holding);
    // 300 pixels would be a full stick during play, so a zero drag shows that the menu state
    // blocks it.
    Touches({At(0, TouchPhase::Moved, {800, 500})});
    EXPECT_EQ(runner->drag, Vec2(0, 0));
    // The menu touch has to end first; otherwise readingTouch could still be true from it when the
    // GameOver touch is checked.
    Touches({At(0, TouchPhase::Ended, {800, 500})});

    holder->setGameState(GameState::GameOver);
    Touches({At(0, TouchPhase::Began, {500, 500})});
    EXPECT_FALSE(input().readingTouch);
}

TEST_F(PlayerInputTest, EachSetupSubscribesOnceAndEachStopInputRemovesOne) {
    runner->Setup({0, 0, 0}, engine::kIdentity, "You", true);
    runner->Setup({0, 0, 0}, engine::kIdentity, "You", true);  // a level that ended without StopInput
    // The count is exact, so a subscription left behind by an earlier test would also fail here.
    EXPECT_EQ(TouchManager::OnBeganTouch().count(), 2u);
    holder->setGameState(GameState::Game);
    // Both subscriptions receive this one touch, but only the first call may start tracking it.
    Touches({At(0, TouchPhase::Began, {500, 500})});
    EXPECT_EQ(TouchManager::touchEvents().at(0)->OnMovedTouch.count(), 1u);  // the second call returned
    input().StopInput();
    EXPECT_EQ(TouchManager::OnBeganTouch().count(), 1u);
}

TEST_F(PlayerInputTest, TheStickSitsUnderTheFingerAndItsKnobShowsTheInput) {
    engine::GameObject& area = engine::GameObject::Create("area");
    engine::ui::RectOf(area).setSizeDelta({500, 1000});  // layout units for the 1000 x 2000 pixel screen
    // The base needs a rectangle above it, because the area's size is what turns screen pixels
    // into layout units.
    engine::ui::RectTransform& base = engine::ui::CreateRect("base", engine::ui::RectOf(area));
    engine::ui::RectTransform& knob = engine::ui::CreateRect("knob", base);
    auto& joystick = engine::GameObject::Create("joystick").AddComponent<InGameJoystickController>();
    joystick.rectTransform = base;
    joystick.joystick = knob.gameObject().AddComponent<engine::ui::Image>();
    joystick.viewPanel = base.gameObject();
    joystick.moveArea = 80;
    // Starts hidden, so being active later can only come from the touch.
    base.gameObject().SetActive(false);
    StartLevel();
    Touches({At(0, TouchPhase::Began, {500, 1000})});
    EXPECT_TRUE(base.gameObject().activeSelf());
    // The area is half the screen's size in each direction, so pixel (500, 1000) lands at (250,
    // 500).
    EXPECT_EQ(base.anchoredPosition(), Vec2(250, 500));
    EXPECT_EQ(knob.anchoredPosition(), Vec2(0, 0));
    Touches({At(0, TouchPhase::Moved, {750, 1000})});  // a full stick to the right
    // 250 pixels is 0.25 of a width, x 4 = 1, a full stick, so the knob moves the whole moveArea
    // of 80.
    EXPECT_NEAR(knob.anchoredPosition().x, 80, 1e-3);
    Touches({At(0, TouchPhase::Ended, {750, 1000})});
    EXPECT_FALSE(base.gameObject().activeSelf());

    // Only while the level is played: a finger held as it ends takes the stick with it, and a
    // finger on the result card shows none.
    Touches({At(0, TouchPhase::Began, {500, 1000})});
    ASSERT_TRUE(base.gameObject().activeSelf());
    holder->setGameState(GameState::GameOver);
    // No touch event is sent after the state change, so the stick has to be hidden by the frame
    // itself.
    engine.RunFrame(kDt);
    EXPECT_FALSE(base.gameObject().activeSelf());
    // Lifts the held finger so that the next Began is a fresh touch and not a second finger.
    Touches({At(0, TouchPhase::Ended, {500, 1000})});
    holder->setGameState(GameState::Menu);
    Touches({At(0, TouchPhase::Began, {500, 1000})});
    EXPECT_FALSE(base.gameObject().activeSelf());
}

TEST_F(PlayerInputTest, AStickWithoutAUiRectangleAboveItIsAnError) {
    auto& joystick = engine::GameObject::Create("joystick").AddComponent<InGameJoystickController>();
    // This base is created without a parent, so there is no rectangle above it to measure and
    // RectSize throws instead of returning a size.
    joystick.rectTransform = engine::ui::RectOf(engine::GameObject::Create("loose base"));
    EXPECT_THROW(joystick.RectSize(), std::bad_cast);
}

}  // namespace
}  // namespace game
