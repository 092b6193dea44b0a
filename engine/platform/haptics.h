#pragma once
// Short vibration patterns for game feedback. Play returns at once. Every pattern played under the
// current Engine is recorded (tests read played()) and logged at debug level ("haptics:
// success"). On a desktop, when the app has started SDL's game controller subsystem and a
// controller is connected, the first controller rumbles with a pulse of its own for each pattern
// (RumbleOf); in a browser the phone vibrates with a pattern of its own, and a connected gamepad
// rumbles with the same pulse.

#include <string_view>
#include <vector>

namespace engine {

enum class HapticPattern { Success, Failure, SoftImpact, RigidImpact };

class Haptics {
  public:
    static void Play(HapticPattern pattern);
    static const std::vector<HapticPattern>& played();
    static void ClearPlayed();
    static std::string_view Name(HapticPattern pattern);  // "success", "failure", "soft impact", ...
};

}  // namespace engine
