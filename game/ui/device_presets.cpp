/*
 * Holds a fixed table of portrait screens, finds one by its exact name and pushes its size and
 * insets into the engine's screen.
 */
#include "game/ui/device_presets.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>
#include <string>

#include "engine/platform/screen.h"

namespace game {

namespace {

// Insets left out are zero, so phone-classic and tablet have no unsafe strips. The table lives for
// the whole run, which keeps the returned span and references valid.
constexpr std::array kPresets{
    DevicePreset{"phone-notch", 1080, 2400, 90, 60},
    DevicePreset{"phone-classic", 1080, 1920},
    DevicePreset{"phone-tall", 1170, 2532, 141, 102},
    DevicePreset{"tablet", 1536, 2048},
};

}  // namespace

void DevicePreset::Apply() const {
    engine::Screen& screen = engine::Engine::current().service<engine::Screen>();
    screen.SetSize(width, height);
    screen.SetSafeAreaInsets(insetTop, insetBottom, insetLeft, insetRight);
}

std::span<const DevicePreset> DevicePresets() {
    return kPresets;
}

const DevicePreset& FindDevicePreset(std::string_view name) {
    std::string known;
    // The list of known names grows during the search and is used only when nothing matches.
    for (const DevicePreset& preset : kPresets) {
        if (preset.name == name) return preset;
        known += (known.empty() ? "" : ", ") + std::string(preset.name);
    }
    throw std::invalid_argument(fmt::format("unknown device \"{}\" (known devices: {})", name, known));
}

}  // namespace game
