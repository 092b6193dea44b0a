// Tests: engine/platform/touch_input.cpp, engine/platform/desktop/sdl_touch.cpp, engine/platform/pointer_fingers.cpp, engine/platform/touch_script.cpp
#include "engine/platform/touch_input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/desktop/sdl_touch.h"

namespace engine {
namespace {

// Feeds fingers into TouchInput by four routes and checks what each frame reports: posted events,
// injected touches, a parsed script, and SDL events passed through a translator. Whatever the
// route, input waits until Engine::RunFrame turns it into touches, so events have to be handed
// over before the frame meant to show them. Frame() then writes the touches as short text, which
// lets one comparison cover the fingers, their phases and their order.
constexpr float kDt = 1.0f / 60;
using Action = FingerEvent::Action;

// "<finger><phase letter>" per touch of a frame, e.g. "0B 1S"; phases B M S E C.
std::string Frame() {
    std::string out;
    for (const Touch& t : Engine::current().service<TouchInput>().touches()) {
        if (!out.empty()) out += ' ';
        // The phase's number picks the letter, so this string has to follow the order of the
        // TouchPhase values. The script test below relies on the same numbers: 0 shows as B and 4
        // as C.
        out += std::to_string(t.fingerId) + "BMSEC"[static_cast<int>(t.phase)];
    }
    return out;
}

// Step() runs this fixture's engine, while Frame() reads Engine::current(). The tests rely on the
// two being the same engine.
class TouchInputTest : public testing::Test {
  protected:
    // Posts the events, runs a frame, and returns what it reported.
    std::string Step(std::vector<FingerEvent> events = {}) {
        // The whole batch goes in before the frame runs, so events given in one Step() compete for
        // the same frame.
        for (const FingerEvent& e : events) engine.service<TouchInput>().Post(e);
        engine.RunFrame(kDt);
        return Frame();
    }
    Engine engine;
};

TEST_F(TouchInputTest, EachFingerReportsOnePhasePerFrameInTheOrderItWentDown) {
    EXPECT_EQ(Step({{1, Action::Down, {10, 10}}}), "1B");
    EXPECT_EQ(Step(), "1S");  // held still
    // Finger 1 comes first although finger 0's event was posted first, because it went down a
    // frame earlier.
    EXPECT_EQ(Step({{0, Action::Down, {50, 50}}, {1, Action::Move, {12, 11}}, {1, Action::Move, {15, 14}}}),
              "1M 0B");
    TouchInput& touchInput = Engine::current().service<TouchInput>();
    // The argument is a place in the frame's list, not a finger id: place 0 holds finger 1 here.
    const Touch& moved = touchInput.GetTouch(0);
    EXPECT_EQ(moved.deltaPosition, Vec2(5, 4));  // two moves in a frame are one
    EXPECT_FLOAT_EQ(moved.deltaTime, kDt);
    // A finger that has just gone down has no earlier position to differ from.
    EXPECT_EQ(touchInput.GetTouch(1).deltaPosition, Vec2(0));
    EXPECT_EQ(Step({{1, Action::Up, {15, 14}}}), "1E 0S");
    EXPECT_EQ(Step(), "0S");
    // Down and up within one frame: Began now, Ended next frame, and a move after the Began waits.
    EXPECT_EQ(Step({{2, Action::Down, {0, 0}}, {2, Action::Move, {3, 0}}, {2, Action::Up, {4, 0}}}), "0S 2B");
    EXPECT_EQ(Step(), "0S 2E");
    // The move to (3, 0) never shows as a phase of its own. The finger ends where it was lifted,
    // at (4, 0).
    EXPECT_EQ(touchInput.GetTouch(1).position, Vec2(4, 0));
    // A canceled finger is listed for this one frame and is gone in the next.
    EXPECT_EQ(Step({{0, Action::Cancel, {50, 50}}}), "0C");
    EXPECT_EQ(Step(), "");
    EXPECT_EQ(touchInput.touchCount(), 0);
    EXPECT_THROW(touchInput.GetTouch(0), std::out_of_range);
}

TEST_F(TouchInputTest, APressWithoutItsReleaseCancelsTheOldContactFirst) {
    EXPECT_EQ(Step({{0, Action::Down, {1, 1}}}), "0B");
    // A finger shows one phase per frame, so the cancel of the old contact takes this frame and
    // the new press begins in the next, at its own position (9, 9).
    EXPECT_EQ(Step({{0, Action::Down, {9, 9}}}), "0C");
    EXPECT_EQ(Step(), "0B");
    EXPECT_EQ(Engine::current().service<TouchInput>().GetTouch(0).position, Vec2(9, 9));
}

TEST_F(TouchInputTest, QuickTapsAtOnePlaceCountUp) {
    Step({{0, Action::Down, {100, 100}}});
    Step({{0, Action::Up, {100, 100}}});
    Step({{0, Action::Down, {110, 95}}});
    TouchInput& touchInput = Engine::current().service<TouchInput>();
    // The second press lands 10 pixels across and 5 down from the first, two frames of 1/60 s
    // later, which is near and soon enough to count as a double tap.
    EXPECT_EQ(touchInput.GetTouch(0).tapCount, 2);
    Step({{0, Action::Up, {110, 95}}});
    Step({{0, Action::Down, {400, 400}}});  // far away: a new first tap
    EXPECT_EQ(touchInput.GetTouch(0).tapCount, 1);
}

TEST_F(TouchInputTest, InjectedTouchesActLikeFingers) {
    Touch t;
    t.fingerId = 3;
    t.position = {20, 30};
    t.phase = TouchPhase::Began;
    TouchInput& touchInput = Engine::current().service<TouchInput>();
    touchInput.Inject(t);
    engine.RunFrame(kDt);
    EXPECT_EQ(Frame(), "3B");
    // The same Touch is injected again with only its phase changed, so the finger id and position
    // stay those of the first press.
    t.phase = TouchPhase::Stationary;
    touchInput.Inject(t);
    engine.RunFrame(kDt);
    EXPECT_EQ(Frame(), "3S");
    t.phase = TouchPhase::Ended;
    touchInput.Inject(t);
    engine.RunFrame(kDt);
    EXPECT_EQ(Frame(), "3E");
}

TEST_F(TouchInputTest, ScriptPostsItsLinesOnTheirFramesAndHeldFingersStayStationary) {
    std::istringstream file(
        "# a tap and a drag\n"
        "1 0 began 100 200\n"
        "\n"
        "3 0 Moved 120 200   # dragged right\n"
        "3 1 0 5 5\n"
        "4 1 stationary 5 5\n"
        "5 0 ended 120 200\n"
        "6 1 4 5 5\n");
    Engine::current().service<TouchInput>().Play(TouchScript::Parse(file, "drag.txt"));
    std::vector<std::string> frames;
    // Script frames count from 1, so i = 0 plays frame 1. The seventh frame lies past the last
    // line and shows that the canceled finger is gone.
    for (int i = 0; i < 7; ++i) {
        engine.RunFrame(kDt);
        frames.push_back(Frame());
    }
    // Frame 2 has no line and frame 4 none for finger 0, yet finger 0 shows as S in both: a held
    // finger needs no line to stay down. Phases may be names in either case or numbers.
    EXPECT_EQ(frames, (std::vector<std::string>{"0B", "0S", "0M 1B", "0S 1S", "0E 1S", "1C", ""}));
}

// SDL events built by hand, as the window's event pump would deliver them.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL sets this to SDL_TOUCH_MOUSEID for mouse events it makes up from touches. The default 0
    // stands for an ordinary mouse.
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's window
// points, so the two need different scaling to reach pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 0.5f;
    return e;
}

TEST_F(TouchInputTest, SdlMouseAndFingersBecomeTouchesInDrawablePixels) {
    SdlTouchTranslator sdl;
    sdl.SetSizes({540, 960}, {1080, 1920});  // a high-density window: 2 pixels per point
    TouchInput& input = Engine::current().service<TouchInput>();
    // The result tells whether the translator took the event as touch input; a false one leaves no
    // trace in the next frame.
    auto feed = [&](const SDL_Event& e) { return sdl.Translate(e, input); };

    EXPECT_TRUE(feed(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240)));
    EXPECT_FALSE(feed(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)));  // made up from a touch
    EXPECT_TRUE(feed(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.75f)));
    EXPECT_EQ(Step(), "0B 1B");
    // 270 and 240 points become 540 and 480 pixels, and 1920 - 480 = 1440.
    EXPECT_EQ(Engine::current().service<TouchInput>().GetTouch(0).position,
              Vec2(540, 1440));  // y flipped: origin bottom-left
    // 0.25 * 1080 = 270 across. 0.75 * 1920 = 1440 from the top is 480 from the bottom.
    EXPECT_EQ(Engine::current().service<TouchInput>().GetTouch(1).position, Vec2(270, 480));
    EXPECT_FLOAT_EQ(Engine::current().service<TouchInput>().GetTouch(1).pressure, 0.5f);

    EXPECT_FALSE(feed(MouseMotion(5, 5, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(feed(MouseMotion(280, 240)));
    // Finger 1001 still holds id 1 when this one goes down, so it gets 2. The order of this press
    // and the release below matters.
    EXPECT_TRUE(feed(Finger(SDL_FINGERDOWN, 1002, 0.5f, 0.5f)));
    EXPECT_TRUE(feed(Finger(SDL_FINGERUP, 1001, 0.25f, 0.75f)));
    EXPECT_EQ(Step(), "0M 1E 2B");
    // From 270 to 280 is 10 points, or 20 pixels.
    EXPECT_EQ(Engine::current().service<TouchInput>().GetTouch(0).deltaPosition, Vec2(20, 0));

    EXPECT_TRUE(feed(Finger(SDL_FINGERDOWN, 1003, 0.1f, 0.1f)));  // takes the freed id 1
    EXPECT_TRUE(feed(MouseButton(SDL_MOUSEBUTTONUP, 280, 240)));
    EXPECT_FALSE(feed(MouseMotion(300, 300)));  // no button held: not a finger
    // Id 1 stands last despite its lower number: the list goes by when fingers went down, and this
    // one is the newest.
    EXPECT_EQ(Step(), "0E 2S 1B");

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(feed(focus));
    // Losing the focus cancels both fingers still held. The mouse was released a frame before and
    // has nothing left to cancel.
    EXPECT_EQ(Step(), "2C 1C");
    EXPECT_FALSE(feed(Finger(SDL_FINGERMOTION, 1002, 0.5f, 0.6f)));  // forgotten with the focus
    EXPECT_EQ(Step(), "");
}

}  // namespace
}  // namespace engine
