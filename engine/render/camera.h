#pragma once
// A camera on a GameObject: it looks along its transform's forward (+Z) and draws the objects
// whose layer bit is in its culling mask, into its target texture or the screen. Screen points
// are pixels of that target with (0, 0) at the bottom-left.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/camera_view.h"

namespace engine {

class Camera final : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0;
    uint32_t cullingMask = ~0u;
    Rect rect{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> targetTexture;
    std::shared_ptr<Material> imageEffect;  // full-screen pass after this camera (see CameraView)

    // This camera as plain data, posed by its transform.
    CameraView view() const;
    // Size in pixels of what the camera draws into: its texture, or the screen.
    Vec2 targetSize() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Mat4 projectionMatrix() const;
    Mat4 worldToCameraMatrix() const;

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;

    // The first active and enabled camera whose object is tagged "MainCamera", or null.
    static Camera* main();
    // Every active and enabled camera, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
