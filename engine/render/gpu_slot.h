#pragma once
// Where a backend keeps its copy of a CPU resource (mesh buffers, a texture object). The resource
// owns the slot, so the GPU copy goes when the resource goes; the backend compares the device
// serial and the resource version to know when to (re)upload.

#include <cstdint>
#include <memory>

namespace engine {

struct GpuSlot {
    GpuSlot() = default;
    // A copied resource gets its own GPU copy: sharing one would let an edit of either show in both.
    GpuSlot(const GpuSlot&) {}
    GpuSlot& operator=(const GpuSlot&) {
        *this = GpuSlot();
        return *this;
    }
    GpuSlot(GpuSlot&&) = default;
    GpuSlot& operator=(GpuSlot&&) = default;

    std::shared_ptr<void> object;  // backend type; its deleter hands the names back to the device
    uint64_t device = 0;           // serial of the device that made `object`
    uint64_t version = 0;          // resource version that `object` holds
};

}  // namespace engine
