#include "engine/core/bounds.h"

#include <glm/gtc/matrix_access.hpp>

namespace engine {

bool Bounds::Contains(const Vec3& p) const {
    return glm::all(glm::lessThanEqual(glm::abs(p - center), extents));
}

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(glm::abs(center - other.center), extents + other.extents));
}

void Bounds::Encapsulate(const Vec3& p) {
    *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Bounds Bounds::Transformed(const Mat4& m) const {
    // The new half-size along each world axis is the sum of the absolute projections of the old
    // half-sizes, which is exact for the box's eight corners and needs no corner loop.
    const glm::mat3 a(m);
    Vec3 e{0};
    for (int axis = 0; axis < 3; ++axis) e += glm::abs(a[axis]) * extents[axis];
    return {Vec3(m * Vec4(center, 1.0f)), e};
}

}  // namespace engine
