/*
 * Casts a ray against a single collision object and gives the hit distance and world normal.
 * RaycastShape picks the method by shape type: a box is solved in its own frame, a sphere by a
 * quadratic, and the rest by Bullet's single-object ray test. On a miss the output arguments keep
 * their old values. The distances hold only for a unit-length `dir`.
 */
#include "engine/physics/bullet/shape_raycast.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::bullet {

namespace {

bool RayBox(const btTransform& pose, const btVector3& half, const btVector3& from, const btVector3& dir,
            btScalar length, btScalar& distance, btVector3& normal) {
    const btMatrix3x3& basis = pose.getBasis();
    // A vector times a btMatrix3x3 multiplies by the transpose, which undoes the rotation, so the
    // rest works on a box aligned to the axes.
    const btVector3 o = (from - pose.getOrigin()) * basis;
    const btVector3 d = dir * basis;
    btScalar enter = -std::numeric_limits<btScalar>::infinity();
    btScalar exit = std::numeric_limits<btScalar>::infinity();
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces would divide by almost zero. It either stays
        // between them all the way, so the axis sets no limit, or never gets there.
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        const btScalar inv = 1 / d[i];
        btScalar near = (-half[i] - o[i]) * inv, far = (half[i] - o[i]) * inv;
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            axis = i;
            side = d[i] > 0 ? -1 : 1;  // the face the ray comes in through
        }
        exit = std::min(exit, far);
        // The ray is inside the box only while it is between all three pairs of faces. With half
        // 1, a start at x = -3 and direction +x, x gives 2 to 4: a hit at 2 with normal -x.
        if (enter > exit) return false;
    }
    if (axis < 0 || enter < 0 || enter > length) return false;  // inside, behind, or beyond
    btVector3 local(0, 0, 0);
    local[axis] = side;
    distance = enter;
    normal = basis * local;
    return true;
}

bool RaySphere(const btVector3& center, btScalar radius, const btVector3& from, const btVector3& dir,
               btScalar length, btScalar& distance, btVector3& normal) {
    const btVector3 oc = from - center;
    const btScalar b = oc.dot(dir);
    const btScalar c = oc.length2() - radius * radius;
    if (c < 0) return false;  // starts inside
    const btScalar disc = b * b - c;
    if (disc < 0) return false;
    // The nearer root of the quadratic. A centre 5 ahead with radius 1 gives b = -5, c = 24, disc
    // = 1 and t = 4. A negative t means the sphere lies behind.
    const btScalar t = -b - std::sqrt(disc);
    if (t < 0 || t > length) return false;
    distance = t;
    normal = (from + dir * t - center).normalized();
    return true;
}

}  // namespace

bool RaycastShape(const btCollisionObject& object, const btVector3& from, const btVector3& dir,
                  btScalar length, btScalar& distance, btVector3& normal) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return RayBox(pose, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from, dir,
                          length, distance, normal);
        case SPHERE_SHAPE_PROXYTYPE:
            return RaySphere(pose.getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius(), from,
                             dir, length, distance, normal);
        default:
            break;
    }
    // Bullet's test wants an end point, so `length` must be finite on this path; its hit fraction
    // is scaled back below, e.g. 0.25 of 20 is 5.
    const btVector3 to = from + dir * length;
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to),
                                    const_cast<btCollisionObject*>(&object), shape, pose, result);
    if (!result.hasHit()) return false;
    distance = result.m_closestHitFraction * length;
    normal = result.m_hitNormalWorld.normalized();
    return true;
}

}  // namespace engine::bullet
