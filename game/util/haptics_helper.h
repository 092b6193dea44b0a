#pragma once
// The four haptic patterns the game plays, each one non-blocking call to the platform, and the
// player's switch for them (stored under "haptics", 1 or 0, on when missing). With the switch off
// no pattern reaches the platform, neither a phone's vibration nor a controller's rumble, and the
// debug log says each was skipped.

#include <string_view>

namespace game::HapticsHelper {

inline constexpr std::string_view kKey = "haptics";

void Win();          // success
void Die();          // failure
void SoftImpact();   // soft impact
void RigidImpact();  // rigid impact

bool IsHapticsOn();
void SetHapticsOn(bool on);

}  // namespace game::HapticsHelper
