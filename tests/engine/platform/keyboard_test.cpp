// Tests: engine/platform/keyboard.cpp, engine/platform/desktop/sdl_keys.cpp
#include "engine/platform/keyboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/desktop/sdl_keys.h"

namespace engine {
namespace {

// Follows a key press from Post to the frame that shows it. Post only queues the key; RunFrame
// makes it visible through pressed, and the following RunFrame clears it. When a frame is split
// into steps, pressed holds for the first step and pressedInFrame until the next frame. The last
// test feeds SDL events to TranslateSdlKey, which returns whether it took the event as a press.
constexpr float kDt = 1.0f / 60;

// Zeroes the whole event first, so fields not set here, such as the modifiers, are 0.
SDL_Event KeyDown(SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(KeyboardTest, APressIsSeenInExactlyTheNextFrame) {
    Engine engine;
    Keyboard& keyboard = Engine::current().service<Keyboard>();
    keyboard.Post(Key::F1);
    EXPECT_FALSE(keyboard.pressed(Key::F1));  // not before the frame takes it
    engine.RunFrame(kDt);
    EXPECT_TRUE(keyboard.pressed(Key::F1));
    EXPECT_FALSE(keyboard.pressed(Key::F2));
    engine.RunFrame(kDt);
    EXPECT_FALSE(keyboard.pressed(Key::F1));
    // Two presses between frames are one frame's press.
    keyboard.Post(Key::F12);
    keyboard.Post(Key::F12);
    engine.RunFrame(kDt);
    EXPECT_TRUE(keyboard.pressed(Key::F12));
    engine.RunFrame(kDt);
    EXPECT_FALSE(keyboard.pressed(Key::F12));
}

// A long frame runs as several steps: the press is the first step's, and the whole frame's.
TEST(KeyboardTest, APressInALongFrameIsItsFirstStepsAndStaysTheFramesUntilTheNext) {
    Engine engine;
    // Caps a step at one sixtieth of a second, so the frame of 3 * kDt below has to run as several
    // steps.
    engine.clock().maximumStepTime = kDt;
    int stepsPressed = 0;
    // The bool adds 0 or 1, so the sum counts the hook runs that saw the press.
    engine.SetFrameHook(FrameHook::Widgets,
                        [&] { stepsPressed += Engine::current().service<Keyboard>().pressed(Key::F5); });
    Engine::current().service<Keyboard>().Post(Key::F5);
    engine.RunFrame(3 * kDt);
    EXPECT_EQ(stepsPressed, 1);
    EXPECT_FALSE(Engine::current().service<Keyboard>().pressed(Key::F5));
    EXPECT_TRUE(Engine::current().service<Keyboard>().pressedInFrame(Key::F5));
    engine.RunFrame(kDt);
    EXPECT_FALSE(Engine::current().service<Keyboard>().pressedInFrame(Key::F5));
}

TEST(KeyboardTest, SdlFunctionKeysPressOnceAndOtherKeysAreLeftAlone) {
    Engine engine;
    Keyboard& keyboard = Engine::current().service<Keyboard>();
    EXPECT_TRUE(TranslateSdlKey(KeyDown(SDLK_F1), keyboard));
    EXPECT_TRUE(TranslateSdlKey(KeyDown(SDLK_F12), keyboard));
    EXPECT_FALSE(TranslateSdlKey(KeyDown(SDLK_F3, true), keyboard));  // the system repeating a held key
    EXPECT_FALSE(TranslateSdlKey(KeyDown(SDLK_a), keyboard));         // typing is the text input's
    EXPECT_TRUE(TranslateSdlKey(KeyDown(SDLK_ESCAPE), keyboard));     // Back
    SDL_Event up = KeyDown(SDLK_F2);
    // Only the type differs from an accepted press, so it alone causes the refusal.
    up.type = SDL_KEYUP;
    EXPECT_FALSE(TranslateSdlKey(up, keyboard));
    engine.RunFrame(kDt);
    EXPECT_TRUE(Engine::current().service<Keyboard>().pressed(Key::F1));
    EXPECT_TRUE(Engine::current().service<Keyboard>().pressed(Key::F12));
    // F2 and F3 were refused above, and a refused event must not leave a press behind either.
    EXPECT_FALSE(Engine::current().service<Keyboard>().pressed(Key::F2));
    EXPECT_FALSE(Engine::current().service<Keyboard>().pressed(Key::F3));
    EXPECT_TRUE(Engine::current().service<Keyboard>().pressed(Key::Back));
}

}  // namespace
}  // namespace engine
