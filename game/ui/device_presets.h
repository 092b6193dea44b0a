#pragma once
// Phone and tablet screens that a desktop run can pretend to be (--device NAME): pixel size and
// the unsafe strips along each edge (a notch, rounded corners, a home bar).

#include <span>
#include <string_view>

namespace game {

struct DevicePreset {
    std::string_view name;
    int width = 0, height = 0;  // pixels, portrait
    float insetTop = 0, insetBottom = 0, insetLeft = 0, insetRight = 0;

    // Makes the engine's screen this device.
    void Apply() const;
};

std::span<const DevicePreset> DevicePresets();
// Throws std::invalid_argument naming the unknown device and listing the known ones.
const DevicePreset& FindDevicePreset(std::string_view name);

}  // namespace game
