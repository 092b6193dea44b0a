#pragma once
// An axis-aligned box, stored as centre and half-size like the renderers and colliders report it.

#include "engine/core/math.h"

namespace engine {

struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  // half the size along each axis, never negative

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool Contains(const Vec3& p) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(const Vec3& p);
    void Encapsulate(const Bounds& other);
    // The box around this box after the affine transform m (for local-to-world bounds).
    Bounds Transformed(const Mat4& m) const;
};

}  // namespace engine
