#pragma once
// Where a haptic pattern is felt: a game controller's rumble on a desktop
// (sdl_haptic_output.cpp), the phone's vibration in a browser (web/web_haptic_output.cpp).
// Returns at once.

#include "engine/platform/haptics.h"

namespace engine {

void PlayHapticOutput(HapticPattern pattern);

}  // namespace engine
