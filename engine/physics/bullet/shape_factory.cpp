/*
 * Turns a ShapeDef into the matching Bullet shape, checking its dimensions before Bullet sees
 * them. The engine describes shapes by their outer size, so each case converts to Bullet's own
 * terms: the box margin is fitted inside, the capsule height loses its caps, and the hull gets no
 * margin. Bad input ends in std::invalid_argument, and the caller owns the shape returned.
 */
#include "engine/physics/bullet/shape_factory.h"

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/physics/bullet/bullet_convert.h"

namespace engine::bullet {

namespace {

// Box shapes keep their outer size; the margin (Bullet's rounding of corners) is taken inside.
constexpr float kBoxMargin = 0.04f;

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void CheckShape(bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(fmt::format("physics shape: {}", what));
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDef& def) {
    using Kind = ShapeDef::Kind;
    switch (def.kind) {
        case Kind::Box: {
            const Vec3& h = def.halfExtents;
            CheckShape(Finite(h) && h.x >= 0 && h.y >= 0 && h.z >= 0,
                       "box half extents must be finite and >= 0");
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // A margin thicker than the box would not fit inside, so it is capped by the smallest
            // half extent: (1, 0.02, 1) gets 0.02, and a flat box gets 0.
            box->setMargin(std::min(kBoxMargin, std::min({h.x, h.y, h.z})));
            return box;
        }
        case Kind::Sphere:
            CheckShape(std::isfinite(def.radius) && def.radius >= 0, "sphere radius must be finite and >= 0");
            return std::make_unique<btSphereShape>(def.radius);
        case Kind::Capsule: {
            CheckShape(std::isfinite(def.radius) && def.radius >= 0 && std::isfinite(def.height),
                       "capsule radius and height must be finite, radius >= 0");
            CheckShape(def.axis >= 0 && def.axis <= 2, "capsule axis must be 0, 1 or 2");
            // The height includes both caps, while Bullet wants the distance between the cap
            // centres: height 2 and radius 0.5 give 1. A height below the diameter, even a
            // negative one, gives 0, which is a sphere.
            const float cylinder = std::max(0.0f, def.height - 2 * def.radius);
            if (def.axis == 0) return std::make_unique<btCapsuleShapeX>(def.radius, cylinder);
            if (def.axis == 2) return std::make_unique<btCapsuleShapeZ>(def.radius, cylinder);
            // Axis 1: Bullet's plain capsule stands along Y.
            return std::make_unique<btCapsuleShape>(def.radius, cylinder);
        }
        case Kind::ConvexHull: {
            CheckShape(!def.points.empty(), "a convex hull needs points");
            for (const Vec3& p : def.points) CheckShape(Finite(p), "convex hull points must be finite");
            // Keep only the hull's corners: the support search walks every point it is given.
            btConvexHullComputer hull;
            // Reads the points as packed floats, one Vec3 apart, so x, y and z must be adjacent
            // floats. The two zeros mean the hull is not shrunk.
            hull.compute(&def.points[0].x, sizeof(Vec3), static_cast<int>(def.points.size()), 0, 0);
            auto shape = std::make_unique<btConvexHullShape>();
            if (hull.vertices.size() > 0) {
                for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i], false);
            } else {
                // With no corners computed, the points are used as given.
                for (const Vec3& p : def.points) shape->addPoint(ToBt(p), false);
            }
            // No margin: Bullet would otherwise grow the hull by it on every side.
            shape->setMargin(0);
            // The points were added without updating the bounds, so this must run after the last
            // one. It also follows setMargin, because the cached bounds include the margin.
            shape->recalcLocalAabb();
            return shape;
        }
    }
    throw std::invalid_argument("physics shape: unknown kind");
}

}  // namespace engine::bullet
