/*
 * Pairs a fixed size with a null device, so that viewports and aspect ratios can be worked out
 * with no window or GL context behind them.
 */
#include "engine/render/render_surface.h"

namespace engine {

namespace {

class NullSurface final : public RenderSurface {
  public:
    NullSurface(int width, int height) : size_(width, height), device_(CreateNullDevice()) {}
    glm::ivec2 size() const override { return size_; }
    RenderDevice& device() override { return *device_; }

  private:
    glm::ivec2 size_;
    std::unique_ptr<RenderDevice> device_;
};

}  // namespace

std::unique_ptr<RenderSurface> CreateNullSurface(int width, int height) {
    return std::make_unique<NullSurface>(width, height);
}

}  // namespace engine
