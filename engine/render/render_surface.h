#pragma once
// Where frames end up: a window, an offscreen GL framebuffer, or nothing at all (headless). Each
// surface owns the device that draws into it.

#include <glm/vec2.hpp>

#include <memory>

#include "engine/render/gl_program_store.h"
#include "engine/render/render_device.h"

namespace engine {

class RenderSurface {
  public:
    virtual ~RenderSurface() = default;
    // Size in pixels of what is drawn (the drawable size of a window, not its size in points).
    virtual glm::ivec2 size() const = 0;
    virtual RenderDevice& device() = 0;
    // Makes this surface's context current; every frame starts with it.
    virtual void MakeCurrent() {}
    // Shows the frame (a window swaps buffers; others do nothing).
    virtual void Present() {}
};

std::unique_ptr<RenderSurface> CreateNullSurface(int width, int height);

// Which GL an offscreen context speaks: the desktop's, or the browser's (GLES 3.0, as WebGL 2 is),
// so that what the browser build draws can be checked without a browser.
enum class GlProfile { Core33, Es30 };
// GL through EGL with no display at all (surfaceless Mesa), keeping programs in `programs` if
// given (see gl_programs.h). Throws std::runtime_error when EGL or a context of that profile is
// not available.
std::unique_ptr<RenderSurface> CreateOffscreenSurface(int width, int height,
                                                      GlProfile profile = GlProfile::Core33,
                                                      std::unique_ptr<GlProgramStore> programs = nullptr);

}  // namespace engine
