#pragma once
// A camera as plain data: pose, lens, target and clear settings, with the projections the game
// uses. A camera looks along its local +Z with +X to the right of the screen. Screen points are
// pixels with (0, 0) at the bottom-left of the camera's target; viewport points run 0..1 over the
// camera's own rectangle. The z of a screen or viewport point is the distance in front of the
// camera along its forward axis (negative behind it).

#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/rect.h"

namespace engine {

class Material;
class RenderTexture;

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class ClearFlags { SolidColor, DepthOnly, Nothing };

struct CameraView {
    Vec3 position{0};
    Quat rotation = kIdentity;
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0;                               // cameras draw in increasing depth
    uint32_t cullingMask = ~0u;                    // bit n set: objects on layer n are drawn
    Rect viewport{0, 0, 1, 1};                     // normalised rectangle of the target
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen
    // Optional full-screen pass after the camera has drawn: its image goes through this material
    // (as _MainTex) into the target.
    std::shared_ptr<Material> imageEffect;

    Vec3 forward() const { return rotation * kForward; }
    // World to view space, right-handed for the GPU: the camera's +Z becomes -Z.
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix(float aspect) const;

    // `target` is the size in pixels of what the camera draws into (its texture or the screen).
    Rect pixelRect(Vec2 target) const;
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 target) const;
    Vec3 WorldToViewportPoint(const Vec3& world, Vec2 target) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport, Vec2 target) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen, Vec2 target) const;
    // A ray from the near plane through the pixel.
    Ray ScreenPointToRay(Vec2 screen, Vec2 target) const;
    Ray ViewportPointToRay(Vec2 viewport, Vec2 target) const;
};

}  // namespace engine
