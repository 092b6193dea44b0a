// Tests: engine/platform/desktop/desktop_platform.cpp
#include "engine/platform/desktop/desktop_platform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/platform/desktop/window.h"

namespace engine {
namespace {

// Pushes synthetic SDL events through DesktopPlatform and checks after each one whether Audio is
// suspended. The steps share one platform and run in order, because the state carries over: the
// focus event expects true only since the window was minimized just before it.
TEST(DesktopPlatformTest, AHiddenOrBackgroundedWindowSuspendsTheSound) {
    // Has to be set before the window opens, as SDL picks its video driver when it starts up.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    {
        Engine engine;
        auto window = Window::Open({"sound", 32, 32, true, true, 0});
        DesktopPlatform platform(engine, window);
        auto send = [&](Uint32 type, Uint8 windowEvent) {
            SDL_Event e{};
            e.type = type;
            e.window.event = windowEvent;
            SDL_PushEvent(&e);
            platform.PollEvents();
            return engine.service<Audio>().suspended();
        };
        const struct {
            Uint32 type;
            Uint8 windowEvent;
            bool suspended;
        } steps[] = {
            {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
            {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, true},  // focus alone brings nothing back
            {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
            {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, true},
            {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, false},
            {SDL_APP_WILLENTERBACKGROUND, 0, true},
            {SDL_APP_DIDENTERFOREGROUND, 0, false},
        };
        for (const auto& s : steps) EXPECT_EQ(send(s.type, s.windowEvent), s.suspended) << s.type << " " << int(s.windowEvent);
    }
    // Done after the inner block, when the platform, window and engine are already gone.
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace engine
