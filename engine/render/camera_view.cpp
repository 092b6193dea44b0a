/*
 * Converts points between world, viewport and screen space for a camera given as plain data. The
 * world-to-screen direction goes through the GPU-style matrices, while the way back is worked out
 * directly from the lens and pose. Both start from pixelRect, the visible part of the viewport in
 * pixels, so that they agree on aspect and offset.
 */
#include "engine/render/camera_view.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A point exactly in the camera's plane has no perspective image; keep w away from zero so the
// result is a large finite number rather than inf or NaN.
float SafeW(float w) {
    // The sign is kept, so -1e-9 becomes -1e-6 and the point stays on its side of the camera.
    return std::abs(w) < 1e-6f ? std::copysign(1e-6f, w) : w;
}
}  // namespace

Mat4 CameraView::worldToCameraMatrix() const {
    const Mat4 cameraToWorld = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
    // The flip comes after the inverse: a point 5 units ahead has z 5 in the camera's own space
    // and -5 in view space.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Mat4 CameraView::projectionMatrix(float aspect) const {
    // Written as a negation so that NaN, which fails each comparison, also falls back to 1.
    if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 1;
    // The projections divide by far minus near, and perspective needs a near plane above zero.
    // Near 0.3 with far 0.1 gives a far plane of 0.301.
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)), aspect, n, f);
}

Rect CameraView::pixelRect(Vec2 target) const {
    // Clamped to the target as the GPU would, so a viewport hanging off the edge keeps its aspect
    // only where it is visible.
    const float x0 = std::clamp(viewport.x, 0.0f, 1.0f), y0 = std::clamp(viewport.y, 0.0f, 1.0f);
    // The edges are clamped, not the width: x -0.5 with width 1 on a 1000-pixel target leaves
    // pixels 0 to 500.
    const float x1 = std::clamp(viewport.x + viewport.width, 0.0f, 1.0f);
    const float y1 = std::clamp(viewport.y + viewport.height, 0.0f, 1.0f);
    return {x0 * target.x, y0 * target.y, (x1 - x0) * target.x, (y1 - y0) * target.y};
}

Vec3 CameraView::WorldToViewportPoint(const Vec3& world, Vec2 target) const {
    const Rect r = pixelRect(target);
    const Vec4 clip =
        projectionMatrix(r.height > 0 ? r.width / r.height : 1) * worldToCameraMatrix() * Vec4(world, 1);
    const Vec2 ndc = Vec2(clip) / SafeW(clip.w);
    // Depth is measured along the forward axis and not taken from clip space, so it is in world
    // units and can be passed back to ViewportToWorldPoint.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, glm::dot(world - position, forward())};
}

Vec3 CameraView::WorldToScreenPoint(const Vec3& world, Vec2 target) const {
    const Rect r = pixelRect(target);
    const Vec3 v = WorldToViewportPoint(world, target);
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 CameraView::ViewportToWorldPoint(const Vec3& v, Vec2 target) const {
    const Rect r = pixelRect(target);
    const float aspect = r.height > 0 ? r.width / r.height : 1;
    // Half the view's height at that depth: at 60 degrees and z 10 it is tan(30°) * 10, about
    // 5.77. An orthographic view has the same height at any depth.
    const float halfH = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * v.z;
    const Vec3 local{(v.x * 2 - 1) * halfH * aspect, (v.y * 2 - 1) * halfH, v.z};
    return position + rotation * local;
}

Vec3 CameraView::ScreenToWorldPoint(const Vec3& s, Vec2 target) const {
    const Rect r = pixelRect(target);
    // The lower bound of one pixel avoids dividing by zero when the rectangle is empty.
    return ViewportToWorldPoint(
        {(s.x - r.x) / std::max(r.width, 1.0f), (s.y - r.y) / std::max(r.height, 1.0f), s.z}, target);
}

Ray CameraView::ViewportPointToRay(Vec2 v, Vec2 target) const {
    const Vec3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane}, target);
    // Orthographic rays are parallel; perspective rays spread out from the camera's position.
    if (orthographic) return {nearPoint, forward()};
    return {nearPoint, glm::normalize(nearPoint - position)};
}

Ray CameraView::ScreenPointToRay(Vec2 s, Vec2 target) const {
    const Rect r = pixelRect(target);
    return ViewportPointToRay({(s.x - r.x) / std::max(r.width, 1.0f), (s.y - r.y) / std::max(r.height, 1.0f)},
                              target);
}

}  // namespace engine
