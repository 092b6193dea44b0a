/*
 * Fits an orthographic camera and its render texture to the floor, then publishes the view to the
 * shaders. Start finds the camera and runs Setup, which gives up with a warning before moving the
 * camera or creating a texture if something it needs is lacking. From there the order of steps
 * matters, because sizeX and sizeY are reused for different units along the way.
 */
#include "game/ui/render_tex.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "game/util/number_format.h"

namespace game {

void RenderTex::Start() {
    myCamera = gameObject().GetComponent<engine::Camera>();
    Setup();
}

void RenderTex::Setup() {
    if (!myCamera) {
        engine::Log::Warning("RenderTex on '{}': no camera on the object; the floor texture is off", name());
        return;
    }
    engine::GameObject* grid = engine::GameObject::FindWithTag("Grid");
    floorMeshRenderer = grid ? grid->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!floorMeshRenderer) {
        engine::Log::Warning(
            "RenderTex on '{}': {}; the floor texture is off", name(),
            grid ? "the object tagged \"Grid\" has no mesh renderer" : "no object is tagged \"Grid\"");
        return;
    }
    const engine::Bounds bounds = floorMeshRenderer->bounds();
    sizeX = bounds.size().x;
    sizeY = bounds.size().z;
    center = bounds.center;
    // A floor with no area would divide by zero below and ask for a texture with no pixels.
    if (!(sizeX > 0 && sizeY > 0)) {
        engine::Log::Warning("RenderTex on '{}': the \"Grid\" floor is {} x {}; the floor texture is off",
                             name(), sizeX, sizeY);
        return;
    }

    const engine::Vec3 here = transform().position();
    transform().setPosition({center.x, here.y, center.z});
    maxSize = std::max(sizeX, sizeY);
    // The long side becomes 4096 and the other keeps its proportion: a 10 x 40 floor gives 1024 x
    // 4096.
    sizeX = sizeX / maxSize * kLongSide;
    // Taken while sizeY is still in world units; two lines on it becomes pixels.
    const float halfHeight = sizeY * 0.5f;
    myCamera->orthographicSize = halfHeight;
    sizeY = sizeY / maxSize * kLongSide;
    engine::Log::Debug("sizex= {} sizeY= {}", FormatGeneral(sizeX), FormatGeneral(sizeY));

    // Before the texture is attached: the shaders expect the projection at the screen's aspect.
    projectionMatrix = myCamera->projectionMatrix();
    // Rounded up, so that a very thin floor still gets at least one pixel across.
    rt = std::make_shared<engine::RenderTexture>(static_cast<int>(std::ceil(sizeX)),
                                                 static_cast<int>(std::ceil(sizeY)), 16);
    myCamera->targetTexture = rt;

    // Back to world units: 1024 / 4096 * 20 * 2 = 10 for the 10 x 40 floor. This comes before
    // sizeY is overwritten, as it needs the pixel height.
    sizeX = sizeX / sizeY * halfHeight * 2;
    sizeY = halfHeight * 2;
    auto& globals = engine::Engine::current().service<engine::ShaderGlobals>();
    globals.SetVector("_RenderTex_ST", {sizeX, sizeY, center.x, center.z});
    globals.SetMatrix("_CameraMatrix", projectionMatrix);
}

void RenderTex::OnDestroy() {
    if (!rt) return;
    // Detached only if the camera still holds this texture; one set since by other code stays. The
    // shader global below is treated alike.
    if (myCamera && myCamera->targetTexture == rt) myCamera->targetTexture.reset();
    auto& globals = engine::Engine::current().service<engine::ShaderGlobals>();
    if (globals.GetTexture("_RenderTex") == rt) globals.SetTexture("_RenderTex", nullptr);
    rt.reset();
}

}  // namespace game
