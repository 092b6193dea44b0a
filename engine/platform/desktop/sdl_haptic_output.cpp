#include <SDL.h>

#include "engine/platform/haptic_output.h"
#include "engine/platform/platform.h"

namespace engine {

namespace {

// The controller that rumbles: the first one connected, kept open, reopened after unplugging.
SDL_GameController* Controller() {
    static SDL_GameController* controller = nullptr;
    if (controller && SDL_GameControllerGetAttached(controller)) return controller;
    if (controller) SDL_GameControllerClose(controller);
    controller = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i)
        if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
    return controller;
}

}  // namespace

void PlayHapticOutput(HapticPattern pattern) {
    // Only where the app brought the subsystem up: a headless run or a test has no controllers.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    if (SDL_GameController* controller = Controller()) {
        const Rumble r = RumbleOf(pattern);
        SDL_GameControllerRumble(controller, r.low, r.high, r.milliseconds);
    }
}

}  // namespace engine
