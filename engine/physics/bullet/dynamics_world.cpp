#include "engine/physics/bullet/dynamics_world.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine::bullet {

void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isStaticOrKinematicObject() && body->isActive()) updateSingleAabb(body);
    }
}

// A kinematic body's velocity (what it imparts to dynamic bodies it hits) is its last move over the
// step. Most moves are pure translations or no move at all, which need no rotation maths.
void DynamicsWorld::saveKinematicState(btScalar dt) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isKinematicObject()) continue;
        const btTransform& from = body->getInterpolationWorldTransform();
        const btTransform& to = body->getWorldTransform();
        if (from.getBasis() == to.getBasis()) {
            body->setLinearVelocity((to.getOrigin() - from.getOrigin()) / dt);
            body->setAngularVelocity(btVector3(0, 0, 0));
            body->setInterpolationLinearVelocity(body->getLinearVelocity());
            body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
            body->setInterpolationWorldTransform(to);
        } else {
            body->saveKinematicState(dt);
        }
    }
}

void DynamicsWorld::calculateSimulationIslands() {
    if (dynamicCount > 0) btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    if (dynamicCount > 0) btDiscreteDynamicsWorld::solveConstraints(info);
}

}  // namespace engine::bullet
