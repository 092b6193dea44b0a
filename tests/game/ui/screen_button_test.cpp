/*
 * Feeds touches to a ScreenButton one per frame and counts its clicks. The table test plays whole
 * gestures, where a click needs the same finger to go down and lift inside the rectangle. The last
 * test checks that an inactive button reacts neither to touches nor to a direct Press.
 */
#include "game/ui/screen_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/touch_input.h"

namespace game {
namespace {

struct Step {
    int finger;
    engine::TouchPhase phase;
    engine::Vec2 at;
};

struct TapCase {
    const char* name;
    std::vector<Step> steps;  // one per frame
    int clicks;
};

class ScreenButtonTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(ScreenButtonTaps, ClickOnlyForAFingerThatWentDownAndUpInside) {
    engine::Engine engine;
    auto& button = engine::GameObject::Create("Button").AddComponent<ScreenButton>();
    // The rectangle spans x 100 to 300 and y 100 to 180, so (200, 140) is its centre, while x = 50
    // and x = 400 lie outside.
    button.min = {100, 100};
    button.size = {200, 80};
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    for (const Step& s : GetParam().steps) {
        engine::Touch t;
        t.fingerId = s.finger;
        t.phase = s.phase;
        t.position = s.at;
        // One touch is injected before each frame, so the phases of a gesture reach the button in
        // separate frames and in order.
        engine::Input::Inject(t);
        engine.RunFrame(1.0f / 60);
    }
    EXPECT_EQ(clicks, GetParam().clicks);
}

using P = engine::TouchPhase;
// In the last case finger 1 is still down inside when finger 2, which began outside, lifts inside.
// A button that ignored finger ids would count that as a click.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenButtonTaps,
    ::testing::Values(TapCase{"tap_inside", {{1, P::Began, {200, 140}}, {1, P::Ended, {200, 140}}}, 1},
                      TapCase{
                          "dragged_off_before_lifting",
                          {{1, P::Began, {200, 140}}, {1, P::Moved, {400, 140}}, {1, P::Ended, {400, 140}}},
                          0},
                      TapCase{"went_down_outside", {{1, P::Began, {50, 140}}, {1, P::Ended, {200, 140}}}, 0},
                      TapCase{"cancelled", {{1, P::Began, {200, 140}}, {1, P::Canceled, {200, 140}}}, 0},
                      TapCase{"another_finger_lifts_inside",
                              {{1, P::Began, {200, 140}}, {2, P::Began, {50, 50}}, {2, P::Ended, {200, 140}}},
                              0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenButtonHidden, AHiddenButtonIgnoresTaps) {
    engine::Engine engine;
    auto& button = engine::GameObject::Create("Button").AddComponent<ScreenButton>();
    button.size = {100, 100};
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    button.gameObject().SetActive(false);
    for (P phase : {P::Began, P::Ended}) {
        engine::Touch t;
        t.phase = phase;
        t.position = {50, 50};
        engine::Input::Inject(t);
        engine.RunFrame(1.0f / 60);
    }
    // Press skips the touch handling, so the inactive state has to be checked on this path too.
    button.Press();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace game
