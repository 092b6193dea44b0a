#pragma once
// Scenes built from engine parts alone, for showing the renderer before any game content exists
// and for measuring it: the app can show the demo in its window, the render benchmark draws the
// cube field.

namespace engine {

class GameObject;

// A lit ground, a few coloured boxes and balls with shadows that turn slowly, a name label, a
// fountain of particles, a light and a portrait camera tagged "MainCamera". Returns the root.
GameObject& BuildDemoScene();

// `count` lit unit cubes in a grid that a portrait camera (also made, tagged "MainCamera") sees
// whole, sharing one mesh and one material, plus a light. Returns the root.
GameObject& BuildCubeField(int count, bool shadows = false);

}  // namespace engine
