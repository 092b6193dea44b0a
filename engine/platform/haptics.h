#pragma once
// Haptic feedback. Headless and desktop builds have no actuator: each pattern played is recorded
// (and logged with --verbose), so tests and the bot's runs can see what a phone would have felt.

#include <string_view>
#include <vector>

namespace engine {

enum class HapticPattern { Success, Failure, SoftImpact, RigidImpact };

std::string_view ToString(HapticPattern pattern);

class Haptics {
  public:
    // Non-blocking; never falls back to a plain vibration.
    static void Play(HapticPattern pattern);
    static const std::vector<HapticPattern>& played();
    static void ClearPlayed();
};

}  // namespace engine
