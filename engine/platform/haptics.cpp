#include "engine/platform/haptics.h"

#include "engine/core/log.h"

namespace engine {

namespace {
std::vector<HapticPattern>& Played() {
    static std::vector<HapticPattern> list;
    return list;
}
}  // namespace

std::string_view ToString(HapticPattern pattern) {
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
    return "?";
}

void Haptics::Play(HapticPattern pattern) {
    Played().push_back(pattern);
    Log::Debug("haptic: {}", ToString(pattern));
}

const std::vector<HapticPattern>& Haptics::played() {
    return Played();
}

void Haptics::ClearPlayed() {
    Played().clear();
}

}  // namespace engine
