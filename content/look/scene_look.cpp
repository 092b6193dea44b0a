/*
 * Builds the scene's light, fog and ambient settings, palette owner and camera backdrop. Both
 * Dress functions create new objects or components on each call, so a second call on one scene
 * adds duplicates. After DressMainCamera, values flow one way, from lens to camera, in LateUpdate;
 * a field of view or culling mask written straight to the camera is overwritten there.
 */
#include "content/look/scene_look.h"

#include "content/look/palette_shaders.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "game/camera/camera_lens.h"
#include "game/level/color_manager.h"

namespace content::look {

void DressGameScene(const Palettes& palettes) {
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    // From behind the player's shoulder, high: bodies and walls get a lit and a shaded side.
    sun.transform().setEulerAngles({50, 30, 0});
    auto& light = sun.AddComponent<engine::Light>();
    light.color = {1.0f, 0.97f, 0.9f, 1};
    light.intensity = 0.75f;

    engine::RenderSettings& settings = engine::Engine::current().service<engine::Renderer>().settings();
    settings.ambient = {0.55f, 0.56f, 0.62f, 1};
    settings.fog = true;
    settings.fogStart = 45;
    // The fog ends at 150, well inside the camera's far plane of 400, so distant geometry fades
    // before it is clipped.
    settings.fogEnd = 150;

    engine::GameObject::Create("ColorManager").AddComponent<game::ColorManager>().palettes = palettes;
}

void DressMainCamera(engine::GameObject& mainCamera) {
    mainCamera.setTag("MainCamera");
    auto& camera = mainCamera.AddComponent<engine::Camera>();
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 400;
    auto& bridge = mainCamera.AddComponent<LensToCamera>();
    // The CameraLens must already be on the object, since it is looked up here once.
    bridge.lens = mainCamera.GetComponent<game::CameraLens>();
    bridge.camera = camera;
    // Copies the lens at once, so the camera does not wait for its first LateUpdate to match it.
    bridge.LateUpdate();

    // The sky's shader covers the whole picture whatever the quad's pose; in front of the lens,
    // the quad is never culled.
    static const auto sky = std::make_shared<engine::Material>(GetShader(PaletteShader::Sky));
    static const std::shared_ptr<engine::Mesh> quad = engine::Mesh::Quad();
    engine::GameObject& back = engine::GameObject::Create("Sky", &mainCamera.transform());
    back.transform().setLocalPosition({0, 0, 1});
    back.AddComponent<engine::MeshRenderer>(quad, sky);
}

void LensToCamera::LateUpdate() {
    // With either reference empty, the camera keeps the values it last had.
    if (!lens || !camera) return;
    camera->fieldOfView = lens->fieldOfView;
    camera->cullingMask = lens->cullingMask;
}

}  // namespace content::look
