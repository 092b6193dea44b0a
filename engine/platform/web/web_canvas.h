#pragma once
// The page's full-page canvas with a WebGL 2 context: the surface the renderer draws into in a
// browser. Its drawing buffer is the canvas's CSS size times the device pixel ratio, scaled down
// so that the short side stays within a cap: dense phone screens would otherwise cost several
// times the pixels for little to see.
//
// Phones take the context away (a page in the background, memory pressure). While it is lost
// nothing may be drawn; once the browser gives it back, or a new canvas took the old one's place,
// the canvas has a new device, and every GPU copy (programs, meshes, textures, render targets) is
// made again from the engine's own data on first use, as the device serial tells each resource.

#include <memory>
#include <string>

#include "engine/render/render_surface.h"

namespace engine {

struct WebCanvasOptions {
    std::string selector = "#canvas";
    int maxShortSide = 1080;  // drawing-buffer pixels
};

class WebCanvas final : public RenderSurface {
  public:
    // Throws std::runtime_error when the browser gives no WebGL 2 context.
    explicit WebCanvas(WebCanvasOptions options = {});
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    glm::ivec2 size() const override;  // surface pixels: the drawing buffer's at resolution scale 1
    RenderDevice& device() override { return *device_; }
    void MakeCurrent() override;

    // Sizes the surface from the canvas's CSS size and the pixel ratio; true if it changed.
    bool Resize();
    // The drawing buffer's pixels per surface pixel, each way, at most 1 and never fewer than half
    // the device's pixels: a slow GPU gets fewer pixels, which the browser stretches over the
    // page. The surface's size, and all placed by it (the screen, touches, the interface's
    // layout), stays as it is.
    void SetResolutionScale(float scale);
    float resolutionScale() const { return resolutionScale_; }
    // Drawing-buffer pixels per CSS pixel.
    double pixelsPerCssPixel() const { return scale_; }
    glm::dvec2 cssSize() const { return css_; }
    const std::string& selector() const { return options_.selector; }

    // The browser took the context: the device lets go of its GPU objects, unspoken.
    void Lose();
    bool lost() const { return lost_; }
    // The browser says the context is lost, which it does at once, its event only later.
    bool contextGone() const;
    // The browser gave the context back: a new device on it.
    void Restore();
    // A new canvas element in the old one's place (same id and attributes; the page's handlers on
    // the old one go with it), with a context and a device of its own. False, and still lost,
    // when the browser gives no context.
    bool Replace();

  private:
    // A context on the element the selector names, current; 0 when the browser gives none.
    int CreateContext();
    void SizeBuffer();
    void CreateDevice();

    WebCanvasOptions options_;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    glm::ivec2 size_{0};
    glm::ivec2 buffer_{0};  // the drawing buffer's pixels
    float resolutionScale_ = 1;
    glm::dvec2 css_{0};
    double scale_ = 1;
    bool lost_ = false;
    std::unique_ptr<RenderDevice> device_;
};

}  // namespace engine
