#pragma once
// The four haptic patterns the game plays, each one non-blocking call to the platform.

namespace game::HapticsHelper {

void Win();          // success
void Die();          // failure
void SoftImpact();   // soft impact
void RigidImpact();  // rigid impact

}  // namespace game::HapticsHelper
