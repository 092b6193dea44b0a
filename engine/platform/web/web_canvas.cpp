#include "engine/platform/web/web_canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/platform/page_pointer.h"
#include "engine/render/gl_device.h"

namespace engine {

namespace {

constexpr double kMultisampleBelowPixelRatio = 2;

// JavaScript inside, which clang-format would break.
// clang-format off
// A copy of the element (id, class, attributes; no context, no listeners) in its place.
EM_JS(void, hopline_replace_canvas, (const char* selector), {
    const old = document.querySelector(UTF8ToString(selector));
    const fresh = old.cloneNode(false);
    old.replaceWith(fresh);
    if (Module.canvas === old) Module.canvas = fresh;
});
// clang-format on

}  // namespace

WebCanvas::WebCanvas(WebCanvasOptions options) : options_(std::move(options)) {
    Resize();  // first: a context made at its size spares the browser making its buffers twice
    context_ = CreateContext();
    if (context_ <= 0)
        throw std::runtime_error(fmt::format("this browser gives no WebGL 2 context for {} (error {})",
                                             options_.selector, context_));
    CreateDevice();
}

WebCanvas::~WebCanvas() {
    if (context_ <= 0) return;  // a replacement that got no context; the device has let go already
    MakeCurrent();
    device_.reset();
    emscripten_webgl_destroy_context(context_);
}

int WebCanvas::CreateContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;  // the page behind never shows through
    attributes.depth = true;
    attributes.stencil = false;
    // Multisampling a dense screen's buffer costs four times its samples and memory for edges
    // too fine to see; web/index.html asks for its first context by the same rule.
    attributes.antialias = emscripten_get_device_pixel_ratio() < kMultisampleBelowPixelRatio;
    attributes.preserveDrawingBuffer = false;
    // The renderer uses WebGL 2 alone: turning on every extension the browser offers took tens of
    // milliseconds of the start.
    attributes.enableExtensionsByDefault = false;
    const auto context =
        static_cast<int>(emscripten_webgl_create_context(options_.selector.c_str(), &attributes));
    if (context > 0) emscripten_webgl_make_context_current(context);
    return context;
}

void WebCanvas::CreateDevice() {
    device_ = CreateGlDevice(
        [this] {
            return GlSurfaceInfo{0, buffer_.x, buffer_.y, static_cast<float>(buffer_.x) / size_.x,
                                 static_cast<float>(buffer_.y) / size_.y};
        },
        nullptr, {.checkErrors = false});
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
    css_ = {std::max(width, 1.0), std::max(height, 1.0)};
    const glm::ivec2 pixels = DrawingBufferSize(
        Vec2(css_), static_cast<float>(emscripten_get_device_pixel_ratio()), options_.maxShortSide);
    scale_ = pixels.x / css_.x;
    if (pixels == size_) return false;
    size_ = pixels;
    SizeBuffer();
    return true;
}

void WebCanvas::SetResolutionScale(float scale) {
    // Never under half the device's own pixels each way (the surface may be capped below them).
    const double devicePixels = css_.x * emscripten_get_device_pixel_ratio();
    const auto lowest = static_cast<float>(std::min(1.0, 0.5 * devicePixels / std::max(size_.x, 1)));
    resolutionScale_ = std::clamp(scale, lowest, 1.0f);
    SizeBuffer();
}

// A new size clears the buffer, but the frame drawn right after fills it before the page shows it.
void WebCanvas::SizeBuffer() {
    const auto scaled = [this](int pixels) {
        return std::max(1, static_cast<int>(std::lround(pixels * resolutionScale_)));
    };
    const glm::ivec2 buffer{scaled(size_.x), scaled(size_.y)};
    if (buffer == buffer_) return;
    buffer_ = buffer;
    emscripten_set_canvas_element_size(options_.selector.c_str(), buffer_.x, buffer_.y);
}

bool WebCanvas::contextGone() const {
    return context_ <= 0 || emscripten_is_webgl_context_lost(context_);
}

void WebCanvas::Lose() {
    if (lost_) return;
    lost_ = true;
    device_->Abandon();
}

void WebCanvas::Restore() {
    if (!lost_) return;
    MakeCurrent();
    CreateDevice();
    lost_ = false;
}

bool WebCanvas::Replace() {
    if (!lost_) return true;
    // The old context's handle goes first: with it go the handlers the page set on its element.
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
    hopline_replace_canvas(options_.selector.c_str());
    size_ = buffer_ = {0, 0};  // the new element is sized afresh, before its context
    Resize();
    context_ = CreateContext();
    if (context_ <= 0) return false;
    CreateDevice();
    lost_ = false;
    return true;
}

}  // namespace engine
