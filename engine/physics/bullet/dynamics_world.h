#pragma once
// Private to engine/physics. The stock world, minus work that the bodies of this engine never
// need: bounds of static and kinematic bodies are refreshed when they are moved (SetPose), not
// every step, and with no dynamic body there are no islands to build and nothing to solve.

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine::bullet {

class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    int dynamicCount = 0;  // kept by the owner

    void updateAabbs() override;
    void saveKinematicState(btScalar dt) override;
    void calculateSimulationIslands() override;
    void solveConstraints(btContactSolverInfo& info) override;
};

}  // namespace engine::bullet
