#pragma once
// What a backend does, and nothing more: passes into a target, instanced draws of a mesh with a
// material, and reading pixels back. Deciding what to draw (cameras, culling, batching, sorting)
// is the scene renderer's job and is the same for every backend, so the null backend exercises it
// too and counts what would have been drawn.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/core/math.h"
#include "engine/render/camera_view.h"
#include "engine/render/image.h"

namespace engine {

class Mesh;
class Material;
class Shader;
class PropertyValues;
class RenderTexture;
class Texture;

// The per-instance stream: a model matrix and a colour multiplied into the material's.
struct InstanceData {
    Mat4 model{1};
    Color color{1};
};

struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct PassDesc {
    const RenderTexture* target = nullptr;  // null: the surface
    IntRect viewport;
    bool clearColor = false;
    bool clearDepth = false;
    Color color{0};
};

// Engine values every program may read (see gl_shader_sources.h for their GLSL names).
struct FrameUniforms {
    Mat4 view{1}, proj{1};
    Vec3 cameraPosition{0};
    Vec3 lightDirection{0, -1, 0};  // the way the light travels
    Color lightColor{1};
    Color ambient{0.4f, 0.4f, 0.4f, 1};
    Vec3 fog{0};  // start, end, on (1) or off (0)
    float time = 0;
    Vec2 targetSize{0};
    const PropertyValues* globals = nullptr;  // what a material does not set itself
};

struct FrameStats {
    int passes = 0;
    int drawCalls = 0;
    int instances = 0;
    long triangles = 0;
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;
    // False for the null backend: nothing reaches a screen and pixels cannot be read.
    virtual bool drawsPixels() const = 0;

    virtual void BeginFrame();
    // Starts building the shader's program ahead of its first draw, where the backend can do so
    // while frames go on; errors wait for that draw.
    virtual void Prepare(const Shader&) {}
    virtual void BeginPass(const PassDesc& pass) = 0;
    virtual void SetFrameUniforms(const FrameUniforms& uniforms) = 0;
    // Limits the draws that follow to a rectangle of the pass (pixels); nullopt lifts the limit.
    virtual void SetClip(const std::optional<IntRect>& clip) = 0;
    // Draws the index range [firstIndex, firstIndex + indexCount) of the mesh once per instance;
    // indexCount < 0 means to the end.
    virtual void Draw(const Mesh& mesh, const Material& material, std::span<const InstanceData> instances,
                      int firstIndex = 0, int indexCount = -1) = 0;
    // The pixels of a render texture, or of the surface for null; top row first.
    virtual Image ReadPixels(const RenderTexture* target) = 0;
    // The context is gone (a browser lost it): lets go of every GPU object without a word to the
    // driver, whose names are now dead or, in a new context, another object's. Nothing is drawn
    // with the device after; a new device makes every copy again from the resources' own data.
    virtual void Abandon() {}

    const FrameStats& stats() const { return stats_; }
    // Unique per device for the life of the process; GPU copies are tagged with it.
    uint64_t serial() const { return serial_; }

  protected:
    RenderDevice();
    void Count(const Mesh& mesh, size_t instances, int indexCount);
    FrameStats stats_;

  private:
    uint64_t serial_;
};

std::unique_ptr<RenderDevice> CreateNullDevice();

}  // namespace engine
