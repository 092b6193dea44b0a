#pragma once
// The OpenGL 3.3 core backend. Create it with the context current; the surface callback says which
// framebuffer and size stand for "the surface" (0 for a window, an FBO when offscreen). With a
// program store, programs linked in earlier runs are taken from it (see gl_programs.h).

#include <functional>
#include <memory>

#include "engine/render/gl_program_store.h"
#include "engine/render/render_device.h"

namespace engine {

struct GlSurfaceInfo {
    unsigned framebuffer = 0;
    int width = 0, height = 0;  // the framebuffer's pixels
    // Its pixels per surface pixel, each way: a browser's canvas may hold fewer pixels than the
    // surface's size says, to be stretched by the page (see WebCanvas). Passes into the surface
    // and their clips are given in surface pixels and drawn at the framebuffer's.
    float scaleX = 1, scaleY = 1;
};

struct GlDeviceOptions {
    // A GL error of the last frame is logged. In a browser that check waits for the GPU to finish
    // the frame, and the browser reports WebGL's errors on its console itself.
    bool checkErrors = true;
};

std::unique_ptr<RenderDevice> CreateGlDevice(std::function<GlSurfaceInfo()> surface,
                                             std::unique_ptr<GlProgramStore> programs = nullptr,
                                             GlDeviceOptions options = {});

}  // namespace engine
