#pragma once
// Phone and tablet screens that a desktop run can pretend to be (--device NAME): pixel size and
// the unsafe strips along each edge (a notch, rounded corners, a home bar).

#include <span>
#include <string_view>

namespace game {

struct SafeInsets {
    int top = 0, bottom = 0, left = 0, right = 0;  // pixels
    bool operator==(const SafeInsets&) const = default;
};

// The safe area as the screen reports it: pixels, origin at the bottom-left.
struct SafeRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const SafeRect&) const = default;
};

SafeRect SafeRectOf(int width, int height, const SafeInsets& insets);

struct DevicePreset {
    std::string_view name;
    int width = 0, height = 0;
    SafeInsets insets;
    SafeRect safeArea() const { return SafeRectOf(width, height, insets); }
};

std::span<const DevicePreset> DevicePresets();
// Throws std::invalid_argument naming the unknown device and listing the known ones.
const DevicePreset& FindDevicePreset(std::string_view name);

}  // namespace game
