#pragma once
// Draws a RenderFrame into a surface: cameras in depth order, each into its target (a render
// texture or its rectangle of the surface), with layer culling, frustum culling, batching of equal
// mesh + material pairs into one instanced draw, blob shadows under shadow casters, see-through
// things far to near, then the camera's optional full-screen pass; the screen-space overlay last.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/render_surface.h"

namespace engine {

class Texture;

struct ShadowSettings {
    bool enabled = true;
    float strength = 0.35f;   // darkness right under a caster that touches the ground
    float fadeHeight = 6.0f;  // height above the ground at which a shadow has faded out
    // Height of the ground below a point, or nullopt for none (no shadow there). The default is
    // the plane y = 0; physics can supply a ray cast.
    std::function<std::optional<float>(const Vec3&)> groundHeight;
};

struct RenderSettings {
    Color ambient{0.45f, 0.45f, 0.5f, 1};
    bool fog = false;
    float fogStart = 30, fogEnd = 150;  // distance along the view; the colour is the global "_FogColor"
    ShadowSettings shadows;
};

class SceneRenderer {
  public:
    explicit SceneRenderer(RenderSurface& surface);
    ~SceneRenderer();

    RenderSettings settings;

    void Render(const RenderFrame& frame);
    // A full-screen pass: `source` goes through `material` (as _MainTex; the plain texture shader
    // when null) into `destination` (null: the surface).
    void Blit(const Texture& source, const RenderTexture* destination, const Material* material = nullptr);
    // The next Render writes the surface to this PNG file after drawing (every file asked for in
    // the frame). A picture that cannot be taken or written is passed to `failed`, with the file
    // and the cause, or logged when there is nobody to tell.
    using ScreenshotFailed = std::function<void(const std::string& why)>;
    void RequestScreenshot(std::string path, ScreenshotFailed failed = {});

    RenderSurface& surface() { return surface_; }
    // What the last Render drew (draw calls, instances...), for tests and figures.
    const FrameStats& stats() const { return surface_.device().stats(); }

  private:
    void DrawCamera(const CameraView& camera, const RenderFrame& frame, const std::vector<DrawItem>& shadows);
    void DrawItems(const CameraView& camera, const std::vector<const DrawItem*>& items);
    void FullScreenPass(const Texture& source, const RenderTexture* destination, const IntRect& rect,
                        const Material* material);
    void DrawOverlay(const ScreenBatch& overlay);
    void WriteScreenshots();
    std::vector<DrawItem> MakeShadows(const std::vector<DrawItem>& items) const;
    std::shared_ptr<RenderTexture> Scratch(int width, int height);

    RenderSurface& surface_;
    std::shared_ptr<Mesh> fullScreenQuad_, groundQuad_;
    Material blitMaterial_, shadowMaterial_, overlayMaterial_;
    // Intermediate images for full-screen passes, kept while used from one frame to the next.
    std::map<std::pair<int, int>, std::shared_ptr<RenderTexture>> scratch_, scratchUsed_;
    std::vector<InstanceData> instances_;
    struct ScreenshotRequest {
        std::string path;
        ScreenshotFailed failed;
    };
    std::vector<ScreenshotRequest> screenshots_;
};

}  // namespace engine
