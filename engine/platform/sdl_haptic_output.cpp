#include <SDL.h>

#include "engine/platform/haptic_output.h"

namespace engine {

namespace {

struct Pulse {
    Uint16 low, high;  // motor strengths
    Uint32 milliseconds;
};

Pulse PulseOf(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Success:
            return {0x4000, 0xFFFF, 180};
        case HapticPattern::Failure:
            return {0xFFFF, 0x2000, 300};
        case HapticPattern::SoftImpact:
            return {0x1800, 0x5000, 40};
        case HapticPattern::RigidImpact:
            return {0x8000, 0xC000, 70};
    }
    return {0, 0, 0};
}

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
        const Pulse p = PulseOf(pattern);
        SDL_GameControllerRumble(controller, p.low, p.high, p.milliseconds);
    }
}

}  // namespace engine
