#pragma once
// What both platforms' haptic outputs (PlayHapticOutput, platform.h) play on a controller.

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

}  // namespace engine
