/*
 * Records, logs and plays haptic patterns, and holds the motor strengths and the text name of
 * each. Play passes a pattern through all three steps in turn, ending in the platform's
 * PlayHapticOutput.
 */
#include "engine/platform/haptics.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/haptic_output.h"
#include "engine/platform/platform.h"

namespace engine {

void Haptics::Play(HapticPattern pattern) {
    // Recorded before the output is tried, so played() lists the pattern even where no motor runs.
    played_.push_back(pattern);
    Log::Debug("haptics: {}", Name(pattern));
    PlayHapticOutput(pattern);
}

Rumble RumbleOf(HapticPattern pattern) {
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
    // Reached only by a value outside the enum: zero strength for zero time.
    return {0, 0, 0};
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
