/*
 * Copies a component's settings and its transform's pose into a CameraView, which does the
 * projection maths for a target size in pixels. The view is built anew for each query, so changes
 * to the fields or pose show at once. Enabling a camera adds it to the Renderer's list and
 * disabling removes it; the static lookups search that list.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

// A setting left out of this copy has no effect on the matrices, points and rays below, as they
// all go through it. The shared pointers keep the texture and material alive as long as the view.
CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.orthographic = orthographic;
    v.fieldOfView = fieldOfView;
    v.orthographicSize = orthographicSize;
    v.nearClipPlane = nearClipPlane;
    v.farClipPlane = farClipPlane;
    v.clearFlags = clearFlags;
    v.backgroundColor = backgroundColor;
    v.depth = depth;
    v.cullingMask = cullingMask;
    v.viewport = rect;
    v.targetTexture = targetTexture;
    v.imageEffect = imageEffect;
    return v;
}

Vec2 Camera::targetSize() const {
    if (targetTexture) return {targetTexture->width(), targetTexture->height()};
    return Vec2(Engine::current().service<Renderer>().screenSize());
}

// The cast drops any fraction: a rectangle 540.5 pixels wide gives 540.
int Camera::pixelWidth() const {
    return static_cast<int>(view().pixelRect(targetSize()).width);
}
int Camera::pixelHeight() const {
    return static_cast<int>(view().pixelRect(targetSize()).height);
}

float Camera::aspect() const {
    const Rect r = view().pixelRect(targetSize());
    // 1080 by 1920 gives 0.5625; a rectangle with no height gives 1 instead of a division by zero.
    return r.height > 0 ? r.width / r.height : 1;
}

Mat4 Camera::projectionMatrix() const {
    return view().projectionMatrix(aspect());
}
Mat4 Camera::worldToCameraMatrix() const {
    return view().worldToCameraMatrix();
}

Vec3 Camera::WorldToScreenPoint(const Vec3& w) const {
    return view().WorldToScreenPoint(w, targetSize());
}
Vec3 Camera::WorldToViewportPoint(const Vec3& w) const {
    return view().WorldToViewportPoint(w, targetSize());
}
Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
    return view().ScreenToWorldPoint(s, targetSize());
}
Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    return view().ViewportToWorldPoint(v, targetSize());
}
Ray Camera::ScreenPointToRay(Vec2 s) const {
    return view().ScreenPointToRay(s, targetSize());
}
Ray Camera::ViewportPointToRay(Vec2 v) const {
    return view().ViewportPointToRay(v, targetSize());
}

Camera* Camera::main() {
    for (Camera* c : Engine::current().service<Renderer>().cameras())
        if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> all;
    for (Camera* c : Engine::current().service<Renderer>().cameras())
        if (c->isActiveAndEnabled()) all.push_back(c);
    return all;
}

void Camera::OnEnable() {
    Engine::current().service<Renderer>().Add(*this);
}

void Camera::OnDisable() {
    // With no Renderer there is no list to leave, so disabling then does nothing.
    if (auto* r = Engine::current().findService<Renderer>()) r->Remove(*this);
}

}  // namespace engine
