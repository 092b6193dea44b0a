#include "engine/render/renderer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderable.h"
#include "engine/render/shader.h"

namespace engine {

Renderer::Renderer()
    : surface_(CreateNullSurface(540, 960)), scene_(std::make_unique<SceneRenderer>(*surface_)) {
    // Services outlive every frame the engine runs, so the hook never sees a dead renderer.
    Engine::current().SetFrameHook(FrameHook::Render, [this] { Render(); });
}

Renderer::~Renderer() {
    scene_.reset();  // its GPU objects go while the surface's context is still there
}

void Renderer::SetSurface(std::shared_ptr<RenderSurface> surface) {
    if (!surface) throw std::invalid_argument("Renderer::SetSurface: null surface");
    // Copied out first, since the settings live inside the SceneRenderer that the next line
    // destroys.
    const RenderSettings settings = scene_->settings;
    scene_.reset();
    surface_ = std::move(surface);
    scene_ = std::make_unique<SceneRenderer>(*surface_);
    scene_->settings = settings;
    drawing_ = true;
}

void Renderer::RequestScreenshot(std::string path, SceneRenderer::ScreenshotFailed failed) {
    scene_->RequestScreenshot(std::move(path), std::move(failed));
}

void Renderer::AddOverlayPainter(std::function<void(ScreenBatch&)> painter) {
    painters_.push_back(std::move(painter));
}

void Renderer::Render() {
    if (!drawing_) return;
    frame_.cameras.clear();
    frame_.items.clear();
    for (Camera* camera : cameras_)
        if (camera->isActiveAndEnabled()) frame_.cameras.push_back(camera->view());
    frame_.light = {};
    for (Light* light : lights_)
        if (light->isActiveAndEnabled()) {
            frame_.light = light->directional();
            break;
        }
    Engine& engine = Engine::current();
    // Thousands of renderables lie scattered on the heap, each with its object and transform: the
    // gather is bound by cache misses, so the memory of those a few steps ahead is asked for
    // early, the renderables themselves first and what they point to once they are in.
    constexpr size_t kAhead = 8;
    const size_t count = renderables_.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count) __builtin_prefetch(renderables_[i + 2 * kAhead]);
        if (i + kAhead < count) {
            const Renderable& next = *renderables_[i + kAhead];
            next.gameObject().PrefetchActivity();
            next.transform().PrefetchWorldMatrix();
        }
        Renderable* r = renderables_[i];
        if (r->isActiveAndEnabled()) engine.Call(*r, "AppendDraws", [&] { r->AppendDraws(frame_.items); });
    }
    overlay_.Clear();
    for (auto& paint : painters_) paint(overlay_);
    frame_.overlay = overlay_.empty() ? nullptr : &overlay_;
    frame_.time = static_cast<float>(engine.clock().time);
    frame_.globals = &engine.service<ShaderGlobals>().values();
    scene_->Render(frame_);
    surface_->Present();
}

void Renderer::Prepare(std::span<const std::shared_ptr<const Shader>> shaders) {
    if (!drawing_) return;
    surface_->MakeCurrent();
    for (const auto& shader : shaders)
        if (shader) surface_->device().Prepare(*shader);
}

void Renderer::Add(Camera& camera) {
    cameras_.push_back(&camera);
}
void Renderer::Remove(Camera& camera) {
    std::erase(cameras_, &camera);
}
void Renderer::Add(Light& light) {
    lights_.push_back(&light);
}
void Renderer::Remove(Light& light) {
    std::erase(lights_, &light);
}

void Renderer::Add(Renderable& r) {
    r.registryIndex_ = renderables_.size();
    renderables_.push_back(&r);
}

void Renderer::Remove(Renderable& r) {
    const size_t i = r.registryIndex_;
    // A renderable that was never added holds index 0, which may be another's slot, so the pointer
    // is compared too. A second Remove therefore does nothing.
    if (i >= renderables_.size() || renderables_[i] != &r) return;
    // The last entry fills the gap: removing B from A, B, C puts C in slot 1 and sets its index to
    // 1, without shifting the rest.
    renderables_[i] = renderables_.back();
    renderables_[i]->registryIndex_ = i;
    renderables_.pop_back();
}

void Renderable::OnEnable() {
    Engine::current().service<Renderer>().Add(*this);
}

void Renderable::OnDisable() {
    // There may be no renderer left to leave, so it is looked up as a pointer that can be null.
    if (auto* r = Engine::current().findService<Renderer>()) r->Remove(*this);
}

}  // namespace engine
