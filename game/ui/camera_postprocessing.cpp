/*
 * Sets the camera's imageEffect and the global "_RenderTex" anew in each LateUpdate, using the
 * camera that OnEnable looked up on the same object.
 */
#include "game/ui/camera_postprocessing.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace game {

void CameraPostprocessing::OnEnable() {
    camera = gameObject().GetComponent<engine::Camera>();
    if (!camera) throw std::runtime_error("CameraPostprocessing needs a Camera on its object");
}

void CameraPostprocessing::OnDisable() {
    // Cleared only while it is still this material, so an effect that something else has put on
    // the camera stays.
    if (camera && camera->imageEffect == material) camera->imageEffect.reset();
}

void CameraPostprocessing::LateUpdate() {
    if (!camera) return;
    camera->imageEffect = material;
    if (camera->targetTexture)
        engine::Engine::current().service<engine::ShaderGlobals>().SetTexture("_RenderTex",
                                                                              camera->targetTexture);
}

}  // namespace game
