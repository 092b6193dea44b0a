#include <emscripten/emscripten.h>

#include "engine/platform/haptic_output.h"
#include "engine/platform/platform.h"

namespace engine {

namespace {

// A pattern as the Vibration API takes it: milliseconds on, off, on.
struct Vibration {
    int on1, off, on2;
};

Vibration VibrationOf(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Success:
            return {40, 60, 80};
        case HapticPattern::Failure:
            return {300, 0, 0};
        case HapticPattern::SoftImpact:
            return {15, 0, 0};
        case HapticPattern::RigidImpact:
            return {40, 0, 0};
    }
    return {0, 0, 0};
}

// A browser without vibration (or one refusing it before the first touch) feels nothing; neither
// ever stops the game.
EM_JS(void, hopline_vibrate, (int on1, int off, int on2, double weak, double strong, int rumbleMs), {
    try {
        if (navigator.vibrate) navigator.vibrate(on2 > 0 ? [on1, off, on2] : [on1]);
    } catch (e) {}
    try {
        for (const pad of (navigator.getGamepads ? navigator.getGamepads() : [])) {
            if (pad && pad.vibrationActuator)
                pad.vibrationActuator.playEffect("dual-rumble",
                    {duration: rumbleMs, weakMagnitude: weak, strongMagnitude: strong}).catch(() => {});
        }
    } catch (e) {}
});

}  // namespace

void PlayHapticOutput(HapticPattern pattern) {
    const Vibration v = VibrationOf(pattern);
    const Rumble r = RumbleOf(pattern);
    // The page's "weak" motor is the high-frequency one.
    hopline_vibrate(v.on1, v.off, v.on2, r.high / 65535.0, r.low / 65535.0, static_cast<int>(r.milliseconds));
}

}  // namespace engine
