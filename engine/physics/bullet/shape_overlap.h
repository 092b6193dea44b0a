#pragma once
// Private to engine/physics: whether the shapes of two collision objects overlap (share interior;
// shapes that only touch do not). This decides trigger contacts, which need no contact points:
// boxes and spheres are tested exactly here, other convex pairs by Bullet's GJK/EPA.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine::bullet {

bool ShapesOverlap(const btCollisionObject& a, const btCollisionObject& b);

}  // namespace engine::bullet
