#pragma once
// Helpers for the engine's Rect as widgets use it: x, y is the lower-left corner and y grows
// upwards, as on the screen.

#include "engine/core/math.h"
#include "engine/core/rect.h"

namespace engine::ui {

inline Rect RectFromMinMax(Vec2 min, Vec2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}
inline Vec2 RectMin(const Rect& r) {
    return {r.x, r.y};
}
inline Vec2 RectMax(const Rect& r) {
    return {r.x + r.width, r.y + r.height};
}
inline Vec2 RectSize(const Rect& r) {
    return {r.width, r.height};
}
inline Vec2 RectCenter(const Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
// Edges count as inside, so that adjacent widgets leave no gap between them.
inline bool RectContains(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
}

}  // namespace engine::ui
