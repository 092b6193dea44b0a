#pragma once
// Where frames end up: a window, an offscreen GL framebuffer, or nothing at all (headless). Each
// surface owns the device that draws into it.

#include <glm/vec2.hpp>

#include <memory>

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
// GL through EGL with no display at all (surfaceless Mesa). Throws std::runtime_error when EGL or a
// 3.3 core context is not available.
std::unique_ptr<RenderSurface> CreateOffscreenSurface(int width, int height);

}  // namespace engine
