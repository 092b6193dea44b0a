#include "engine/platform/haptics.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

struct Played final : Service {
    std::vector<HapticPattern> patterns;
};

std::vector<HapticPattern>& history() {
    return Engine::current().service<Played>().patterns;
}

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

void Haptics::Play(HapticPattern pattern) {
    history().push_back(pattern);
    Log::Debug("haptics: {}", Name(pattern));
    // Only where the app brought the subsystem up: a headless run or a test has no controllers.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    if (SDL_GameController* controller = Controller()) {
        const Pulse p = PulseOf(pattern);
        SDL_GameControllerRumble(controller, p.low, p.high, p.milliseconds);
    }
}

const std::vector<HapticPattern>& Haptics::played() {
    return history();
}

void Haptics::ClearPlayed() {
    history().clear();
}

std::string_view Haptics::Name(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Success:
            return "success";
        case HapticPattern::Failure:
            return "failure";
        case HapticPattern::SoftImpact:
            return "soft impact";
        case HapticPattern::RigidImpact:
            return "rigid impact";
    }
    return "unknown";
}

}  // namespace engine
