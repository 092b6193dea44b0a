#pragma once
// The rendering service of an Engine. Cameras, lights and renderer components register with it
// while they are active and enabled; in the frame's render phase it gathers them (cameras by
// depth, objects by the culling mask against their GameObject's layer), draws through the
// current surface and presents. Until the app gives it a window or an offscreen surface it draws
// into a null surface: headless runs do the same work but touch no GPU.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screen_batch.h"

namespace engine {

class Camera;
class Light;
class Renderable;
class Shader;

class Renderer final : public Service {
  public:
    Renderer();  // hooks itself into the current Engine's render phase
    ~Renderer() override;

    // Takes over a surface (a window, an offscreen GL surface, a null one). Settings carry over,
    // and drawing is switched on.
    void SetSurface(std::shared_ptr<RenderSurface> surface);
    // Off: the render phase does nothing at all, for runs that want no pictures (headless play
    // without screenshots), which then pay nothing per frame for what the scene shows.
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    bool drawing() const { return drawing_; }
    RenderSurface& surface() { return *surface_; }
    // Pixels of the screen (the surface), which is what screen points of cameras refer to.
    glm::ivec2 screenSize() const { return surface_->size(); }
    RenderSettings& settings() { return scene_->settings; }

    // What a camera last drew into this render texture, top row first. Reading leaves every
    // target as it was. Throws std::logic_error on the null surface, which has no pixels.
    Image ReadPixels(const RenderTexture& target) { return surface_->device().ReadPixels(&target); }
    // The next rendered frame is written to this PNG (top row first); see SceneRenderer.
    void RequestScreenshot(std::string path, SceneRenderer::ScreenshotFailed failed = {});
    // Widgets paint the screen-space overlay through these, every frame, in the order added.
    void AddOverlayPainter(std::function<void(ScreenBatch&)> painter);
    // Draws one frame now; the render phase calls it.
    void Render();
    // Starts building these shaders' programs ahead of their first draw, on the driver's own
    // threads where it has them (see RenderDevice::Prepare); nothing while drawing is off.
    void Prepare(std::span<const std::shared_ptr<const Shader>> shaders);
    const FrameStats& stats() const { return scene_->stats(); }
    SceneRenderer& sceneRenderer() { return *scene_; }

    // Called by the components as they become active and enabled, and stop being so.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(Renderable& renderable);
    void Remove(Renderable& renderable);
    const std::vector<Camera*>& cameras() const { return cameras_; }

  private:
    std::shared_ptr<RenderSurface> surface_;
    std::unique_ptr<SceneRenderer> scene_;
    std::vector<Camera*> cameras_;  // in the order they were enabled
    std::vector<Light*> lights_;
    std::vector<Renderable*> renderables_;  // swap-removed: their order does not matter
    std::vector<std::function<void(ScreenBatch&)>> painters_;
    ScreenBatch overlay_;
    RenderFrame frame_;  // reused between frames to keep its capacity
    bool drawing_ = true;
};

}  // namespace engine
