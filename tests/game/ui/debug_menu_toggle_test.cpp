// Tests: game/ui/debug_menu_toggle.cpp
#include "game/ui/debug_menu_toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/keyboard.h"
#include "engine/platform/touch_input.h"

namespace game {
namespace {

// Checks the two ways of switching the debug panel, the F1 key and a tap with three or more
// fingers. The fixture makes a hidden panel and a toggle that points to it. Each test posts key or
// touch events, then runs frames so that the toggle can act on them, and reads the result from the
// panel's active flag.
constexpr float kDt = 1.0f / 60;

class DebugMenuToggleTest : public ::testing::Test {
  protected:
    DebugMenuToggleTest() {
        panel = &engine::GameObject::Create("Panel");
        // Hidden at the start, so a single toggle shows up as an active panel.
        panel->SetActive(false);
        engine::GameObject::Create("Toggle").AddComponent<DebugMenuToggle>().panel = panel;
    }
    // Queues one event for a finger. The id has to stay the same from Began to Ended for the
    // events to belong to one touch.
    static void Touch(int finger, engine::TouchPhase phase, engine::Vec2 at) {
        engine::Touch t;
        t.fingerId = finger;
        t.phase = phase;
        t.position = at;
        engine::Engine::current().service<engine::TouchInput>().Inject(t);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kDt);
    }
    engine::Engine engine;
    engine::GameObject* panel = nullptr;
};

TEST_F(DebugMenuToggleTest, F1ShowsAndHidesThePanel) {
    engine::Keyboard& keyboard = engine::Engine::current().service<engine::Keyboard>();
    keyboard.Post(engine::Key::F1);
    Frames(1);
    EXPECT_TRUE(panel->activeSelf());
    // An odd number of frames on purpose: a toggle repeated on each of them would leave the panel
    // hidden.
    Frames(3);  // one press, one toggle
    EXPECT_TRUE(panel->activeSelf());
    keyboard.Post(engine::Key::F2);
    Frames(1);
    EXPECT_TRUE(panel->activeSelf());
    keyboard.Post(engine::Key::F1);
    Frames(1);
    EXPECT_FALSE(panel->activeSelf());
}

// One row of the table. At 60 frames a second 6 held frames last 0.1 seconds and 40 last about
// 0.67.
struct Gesture {
    const char* name;
    int fingers;
    int heldFrames;  // between the last finger down and the lift
    float slide;     // pixels each finger moves while down
    bool toggles;
};

// Joins the fixture with the parameter interface, so the F1 test can use the same fixture without
// parameters.
class DebugMenuGesture : public DebugMenuToggleTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(DebugMenuGesture, OnlyAQuickStillThreeFingerTapToggles) {
    const Gesture& g = GetParam();
    // The fingers land 150 pixels apart, at x = 100, 250, 400 and, for the fourth, 550.
    for (int f = 0; f < g.fingers; ++f) Touch(f, engine::TouchPhase::Began, {100.0f + 150 * f, 400});
    Frames(1);
    // All fingers shift together and only once; with a slide of 0 the Moved event still arrives
    // but at the same place.
    for (int f = 0; f < g.fingers; ++f)
        Touch(f, engine::TouchPhase::Moved, {100.0f + 150 * f + g.slide, 400});
    Frames(g.heldFrames);
    for (int f = 0; f < g.fingers; ++f)
        Touch(f, engine::TouchPhase::Ended, {100.0f + 150 * f + g.slide, 400});
    Frames(3);
    EXPECT_EQ(panel->activeSelf(), g.toggles);
}

// The four-finger row also slides 5 pixels, so a slight tremble must still count as a tap, while
// 120 pixels must not. The row names become test names, where gtest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DebugMenuGesture,
                         ::testing::Values(Gesture{"three_fingers", 3, 6, 0, true},
                                           Gesture{"four_fingers", 4, 6, 5, true},
                                           Gesture{"two_fingers", 2, 6, 0, false},
                                           Gesture{"held_too_long", 3, 40, 0, false},
                                           Gesture{"dragged", 3, 6, 120, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
