#pragma once
// Where a haptic pattern is felt: a game controller's rumble on a desktop
// (desktop/sdl_haptic_output.cpp), the phone's vibration and a gamepad's rumble in a browser
// (web/web_haptic_output.cpp). Returns at once.

#include <cstdint>

#include "engine/platform/haptics.h"

namespace engine {

// A pattern on a controller's two motors, alike on every platform: the strengths (0..0xFFFF) of
// the low-frequency ("strong") and the high-frequency ("weak") motor, and how long they run.
struct Rumble {
    uint16_t low, high;
    uint32_t milliseconds;
};
Rumble RumbleOf(HapticPattern pattern);

void PlayHapticOutput(HapticPattern pattern);

}  // namespace engine
