#pragma once
// Short vibration patterns for game feedback. Play returns at once. Every pattern played under the
// current Engine is recorded (tests read played()) and logged at debug level ("haptics:
// success"). On a desktop, when the app has started SDL's game controller subsystem and a
// controller is connected, the first controller rumbles with a pulse of its own for each pattern
// (RumbleOf); in a browser the phone vibrates with a pattern of its own, and a connected gamepad
// rumbles with the same pulse.

#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

enum class HapticPattern { Success, Failure, SoftImpact, RigidImpact };

class Haptics final : public Service {
  public:
    void Play(HapticPattern pattern);
    const std::vector<HapticPattern>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    static std::string_view Name(HapticPattern pattern);  // "success", "failure", "soft impact", ...

  private:
    std::vector<HapticPattern> played_;
};

}  // namespace engine
