#pragma once
// The page's full-page canvas with a WebGL 2 context: the surface the renderer draws into in a
// browser. Its drawing buffer is the canvas's CSS size times the device pixel ratio, scaled down
// so that the short side stays within a cap: dense phone screens would otherwise cost several
// times the pixels for little to see.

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

    glm::ivec2 size() const override;  // drawing-buffer pixels
    RenderDevice& device() override { return *device_; }
    void MakeCurrent() override;

    // Sizes the drawing buffer from the canvas's CSS size and the pixel ratio; true if it changed.
    bool Resize();
    // Drawing-buffer pixels per CSS pixel.
    double pixelsPerCssPixel() const { return scale_; }
    glm::dvec2 cssSize() const { return css_; }
    const std::string& selector() const { return options_.selector; }

  private:
    WebCanvasOptions options_;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    glm::ivec2 size_{0};
    glm::dvec2 css_{0};
    double scale_ = 1;
    std::unique_ptr<RenderDevice> device_;
};

}  // namespace engine
