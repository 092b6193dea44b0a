/*
 * Answers yes or no to whether two collision objects share interior, using their current world
 * transforms. ShapesOverlap picks a test by shape type: box and sphere pairs get closed-form
 * tests, and the rest go to Bullet's penetration solver. The closed-form tests treat exact contact
 * as no overlap, which is why their comparisons are strict about equality.
 */
#include "engine/physics/bullet/shape_overlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <cmath>
#include <utility>

namespace engine::bullet {

namespace {

// Separating-axis test of two oriented boxes: the 3 + 3 face normals, then the 9 edge crosses.
bool BoxBox(const btTransform& ta, const btVector3& a, const btTransform& tb, const btVector3& b) {
    const btMatrix3x3& A = ta.getBasis();
    const btMatrix3x3& B = tb.getBasis();
    btScalar R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The columns are the boxes' axes in world space, so R[i][j] is the cosine between
            // axis i of the first box and axis j of the second.
            R[i][j] = A.getColumn(i).dot(B.getColumn(j));
            AbsR[i][j] = std::abs(R[i][j]);
        }
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    // The offset between centres, in the first box's frame.
    const btScalar t[3] = {d.dot(A.getColumn(0)), d.dot(A.getColumn(1)), d.dot(A.getColumn(2))};
    // Separated when the centre distance along an axis reaches the sum of both boxes' extents on
    // it. Aligned boxes of half extent 1 with centres 2 apart give 2 >= 1 + 1: touching, so no
    // overlap.
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) >= a[i] + b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2]) return false;
    for (int j = 0; j < 3; ++j) {
        const btScalar tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::abs(tj) >= a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j] + b[j]) return false;
    }
    // Near-parallel edges give a near-zero cross axis; the epsilon keeps it from separating.
    constexpr btScalar eps = 1e-6f;
    // Added after the face tests, which thus stay exact. With exactly parallel edges both sides of
    // the test below would be 0, and 0 >= 0 would wrongly report a gap.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) AbsR[i][j] += eps;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is the cross product of edge i of the first box and edge j of the second.
            // It is not normalised; its length scales both sides of the comparison alike.
            const btScalar ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            const btScalar rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) >= ra + rb) return false;
        }
    }
    return true;
}

bool SphereBox(const btVector3& center, btScalar radius, const btTransform& box, const btVector3& half) {
    // A vector times the basis applies the transpose, which for a rotation is the inverse, so this
    // brings the centre into the box's frame.
    const btVector3 local = (center - box.getOrigin()) * box.getBasis();
    btVector3 nearest = local;
    nearest.setMax(-half);
    nearest.setMin(half);
    // For half extents of 1 and a centre at (3, 0, 0), the nearest point is (1, 0, 0) and the
    // squared distance 4, so radius 2 only touches. A centre inside the box is its own nearest
    // point, giving 0, which overlaps for a nonzero radius.
    return (local - nearest).length2() < radius * radius;
}

}  // namespace

bool ShapesOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    const btTransform& ta = a.getWorldTransform();
    const btTransform& tb = b.getWorldTransform();
    const int kindA = sa->getShapeType(), kindB = sb->getShapeType();
    auto half = [](const btCollisionShape* s) {
        // With the margin added back this is the box's outer size, as MakeShape was given it.
        return static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
    };
    auto radius = [](const btCollisionShape* s) { return static_cast<const btSphereShape*>(s)->getRadius(); };
    if (kindA == BOX_SHAPE_PROXYTYPE && kindB == BOX_SHAPE_PROXYTYPE)
        return BoxBox(ta, half(sa), tb, half(sb));
    if (kindA == SPHERE_SHAPE_PROXYTYPE && kindB == SPHERE_SHAPE_PROXYTYPE) {
        // Radii 1 and 0.5 at distance 1.5 compare 2.25 < 2.25, so touching spheres do not overlap.
        const btScalar r = radius(sa) + radius(sb);
        return (ta.getOrigin() - tb.getOrigin()).length2() < r * r;
    }
    if (kindA == SPHERE_SHAPE_PROXYTYPE && kindB == BOX_SHAPE_PROXYTYPE)
        return SphereBox(ta.getOrigin(), radius(sa), tb, half(sb));
    if (kindA == BOX_SHAPE_PROXYTYPE && kindB == SPHERE_SHAPE_PROXYTYPE)
        return SphereBox(tb.getOrigin(), radius(sb), ta, half(sa));
    // The casts below are unchecked, so both shapes must be convex, as the ones from MakeShape
    // are. The centre offset is the solver's starting direction, and the details it writes to
    // result are dropped.
    btGjkEpaSolver2::sResults result;
    return btGjkEpaSolver2::Penetration(static_cast<const btConvexShape*>(sa), ta,
                                        static_cast<const btConvexShape*>(sb), tb,
                                        tb.getOrigin() - ta.getOrigin(), result);
}

}  // namespace engine::bullet
