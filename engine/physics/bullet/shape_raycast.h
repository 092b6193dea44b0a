#pragma once
// Private to engine/physics: a ray against the shape of one collision object. Boxes and spheres
// are solved exactly here (the common floors, walls and pick-ups); other shapes go through Bullet's
// convex cast.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine::bullet {

// A ray from `from` along the unit vector `dir`, at most `length` long. On a hit, the distance to
// it and the surface normal there. A ray that starts inside the shape misses it.
bool RaycastShape(const btCollisionObject& object, const btVector3& from, const btVector3& dir,
                  btScalar length, btScalar& distance, btVector3& normal);

}  // namespace engine::bullet
