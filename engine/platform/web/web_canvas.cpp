/*
 * Creates a WebGL 2 context on the element a CSS selector names, keeps its drawing buffer in step
 * with the element's CSS size, and owns the render device built on that context. Construction runs
 * in order: context, make current, first Resize, then the device. Each later Resize refreshes the
 * cached sizes and scale, and the device's surface callback reads the size from there.
 */
#include "engine/platform/web/web_canvas.h"

#include <emscripten/html5.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/platform/page_pointer.h"
#include "engine/render/gl_device.h"

namespace engine {

WebCanvas::WebCanvas(WebCanvasOptions options) : options_(std::move(options)) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;  // the page behind never shows through
    attributes.depth = true;
    attributes.stencil = false;
    attributes.antialias = true;
    attributes.preserveDrawingBuffer = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(options_.selector.c_str(), &attributes);
    if (context <= 0)
        throw std::runtime_error(
            fmt::format("this browser gives no WebGL 2 context for {} (error {})", options_.selector, context));
    context_ = static_cast<int>(context);
    MakeCurrent();
    Resize();
    device_ = CreateGlDevice([this] { return GlSurfaceInfo{0, size_.x, size_.y}; }, nullptr,
                             {.checkErrors = false});
}

WebCanvas::~WebCanvas() {
    MakeCurrent();
    // GL objects can be deleted only while their context is alive and current, so the device goes
    // first.
    device_.reset();
    emscripten_webgl_destroy_context(context_);
}

glm::ivec2 WebCanvas::size() const {
    return size_;
}

void WebCanvas::MakeCurrent() {
    if (emscripten_webgl_get_current_context() != context_) emscripten_webgl_make_context_current(context_);
}

bool WebCanvas::Resize() {
    double width = 0, height = 0;
    emscripten_get_element_css_size(options_.selector.c_str(), &width, &height);
    // An element without layout measures 0 by 0; the floor of 1 keeps the division below finite.
    css_ = {std::max(width, 1.0), std::max(height, 1.0)};
    const glm::ivec2 pixels = DrawingBufferSize(Vec2(css_), static_cast<float>(emscripten_get_device_pixel_ratio()),
                                               options_.maxShortSide);
    // Updated before the early return, since the CSS size can change while the capped buffer size
    // stays the same.
    scale_ = pixels.x / css_.x;
    if (pixels == size_) return false;
    size_ = pixels;
    emscripten_set_canvas_element_size(options_.selector.c_str(), size_.x, size_.y);
    return true;
}

}  // namespace engine
