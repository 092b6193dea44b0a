#pragma once
// The render benchmarks' scene: `count` lit unit cubes in a grid that a portrait camera (also
// made, tagged "MainCamera") sees whole, sharing one mesh and one material, plus a light.

namespace engine {
class GameObject;
}

namespace workloads {

// Returns the root.
engine::GameObject& BuildCubeField(int count, bool shadows = false);

}  // namespace workloads
