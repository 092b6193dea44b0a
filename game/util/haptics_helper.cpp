/*
 * Forwards each game event to the engine's haptic player as one fixed pattern, with no state kept
 * and no call order needed.
 */
#include "game/util/haptics_helper.h"

#include "engine/platform/haptics.h"

namespace game::HapticsHelper {

void Win() {
    engine::Haptics::Play(engine::HapticPattern::Success);
}
void Die() {
    engine::Haptics::Play(engine::HapticPattern::Failure);
}
void SoftImpact() {
    engine::Haptics::Play(engine::HapticPattern::SoftImpact);
}
void RigidImpact() {
    engine::Haptics::Play(engine::HapticPattern::RigidImpact);
}

}  // namespace game::HapticsHelper
