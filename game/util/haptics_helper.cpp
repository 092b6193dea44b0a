/*
 * Sends every pattern through Play, which reads the stored switch on each call, so a change made
 * by SetHapticsOn holds from the next pattern on.
 */
#include "game/util/haptics_helper.h"

#include "engine/core/log.h"
#include "engine/platform/haptics.h"
#include "engine/platform/key_value_store.h"

namespace game::HapticsHelper {

namespace {

void Play(engine::HapticPattern pattern) {
    if (!IsHapticsOn()) {
        engine::Log::Debug("haptics: {} skipped (switched off)", engine::Haptics::Name(pattern));
        return;
    }
    engine::Engine::current().service<engine::Haptics>().Play(pattern);
}

}  // namespace

void Win() {
    Play(engine::HapticPattern::Success);
}
void Die() {
    Play(engine::HapticPattern::Failure);
}
void SoftImpact() {
    Play(engine::HapticPattern::SoftImpact);
}
void RigidImpact() {
    Play(engine::HapticPattern::RigidImpact);
}

bool IsHapticsOn() {
    // Any stored value other than 0 counts as on.
    return engine::Engine::current().service<engine::OpenStore>().store().GetInt(kKey, 1) != 0;
}

void SetHapticsOn(bool on) {
    // A missing key reads as on, so switching on then writes nothing and the key stays absent.
    if (on == IsHapticsOn()) return;
    engine::Engine::current().service<engine::OpenStore>().store().SetInt(kKey, on ? 1 : 0);
    engine::Log::Debug("haptics: switched {}", on ? "on" : "off");
}

}  // namespace game::HapticsHelper
