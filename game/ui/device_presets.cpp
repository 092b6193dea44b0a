#include "game/ui/device_presets.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>
#include <string>

namespace game {

namespace {

constexpr std::array kPresets{
    DevicePreset{"phone-notch", 1080, 2400, {.top = 90, .bottom = 60}},
    DevicePreset{"phone-classic", 1080, 1920, {}},
    DevicePreset{"phone-tall", 1170, 2532, {.top = 141, .bottom = 102}},
    DevicePreset{"tablet", 1536, 2048, {}},
};

}  // namespace

SafeRect SafeRectOf(int width, int height, const SafeInsets& insets) {
    return {static_cast<float>(insets.left), static_cast<float>(insets.bottom),
            static_cast<float>(width - insets.left - insets.right),
            static_cast<float>(height - insets.top - insets.bottom)};
}

std::span<const DevicePreset> DevicePresets() {
    return kPresets;
}

const DevicePreset& FindDevicePreset(std::string_view name) {
    std::string known;
    for (const DevicePreset& preset : kPresets) {
        if (preset.name == name) return preset;
        known += (known.empty() ? "" : ", ") + std::string(preset.name);
    }
    throw std::invalid_argument(fmt::format("unknown device \"{}\" (known devices: {})", name, known));
}

}  // namespace game
