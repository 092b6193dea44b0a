/*
 * Gives each device its own serial, keeps the frame's counters, and supplies a backend that counts
 * passes and draws without drawing. BeginFrame zeroes the counters, so they describe the latest
 * frame until the next one begins.
 */
#include "engine/render/render_device.h"

#include <atomic>
#include <stdexcept>

#include "engine/render/mesh.h"

namespace engine {

RenderDevice::RenderDevice() {
    // Atomic, so devices made on different threads still get different serials.
    static std::atomic<uint64_t> next{1};
    serial_ = next++;
}

void RenderDevice::BeginFrame() {
    stats_ = {};
}

void RenderDevice::Count(const Mesh& mesh, size_t instances, int indexCount) {
    const long indices = indexCount < 0 ? static_cast<long>(mesh.indices().size()) : indexCount;
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(instances);
    // Three indices make a triangle: a mesh of 36 indices drawn for 10 instances adds 12 * 10 =
    // 120.
    stats_.triangles += indices / 3 * static_cast<long>(instances);
}

namespace {

class NullDevice final : public RenderDevice {
  public:
    bool drawsPixels() const override { return false; }
    void BeginPass(const PassDesc&) override { ++stats_.passes; }
    void SetFrameUniforms(const FrameUniforms&) override {}
    void SetClip(const std::optional<IntRect>&) override {}
    void Draw(const Mesh& mesh, const Material&, std::span<const InstanceData> instances, int,
              int indexCount) override {
        Count(mesh, instances.size(), indexCount);
    }
    Image ReadPixels(const RenderTexture*) override {
        throw std::logic_error("the null renderer draws no pixels to read back");
    }
};

}  // namespace

std::unique_ptr<RenderDevice> CreateNullDevice() {
    return std::make_unique<NullDevice>();
}

}  // namespace engine
