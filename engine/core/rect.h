#pragma once
// An axis-aligned rectangle in pixels or normalised units: (x, y) is its lower-left corner, y up.

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
