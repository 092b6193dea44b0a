#pragma once
// The runner's trail on the floor, through the floor texture of RenderTex: at each new course it
// fits the "Grid" plane over the course's floors (so the top-down camera covers them) and starts
// a new trail; while the level is played it lays the trail's line along the runner's ground
// track, a point every `pointSpacing` units. Only the floor camera draws the line and the plane;
// the floor shaders see the result as "_RenderTex", placed by "_RenderTex_ST". The floor camera
// draws only in frames where the trail changed; the texture keeps the picture in between.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class LineRenderer;
class MeshRenderer;
}  // namespace engine

namespace game {

class LevelManager;
class PlayerManager;
class RenderTex;

class FloorTrail final : public engine::Component {
  public:
    static constexpr float kLift = 0.05f;  // the line floats this far over the floor's top

    engine::Ref<PlayerManager> runner;
    // On an inactive camera object: it starts (and sets itself up) with the first course.
    engine::Ref<RenderTex> renderTex;
    engine::Ref<engine::MeshRenderer> grid;  // a 10 x 10 plane, tagged "Grid", not drawn
    engine::Ref<engine::LineRenderer> line;
    float pointSpacing = 0.5f;
    int maxPoints = 1024;  // a level's track is far shorter; this bounds a runaway one

    void LateUpdate() override;
    // Fits the plane over the course's floors and empties the line.
    void FitCourse(const LevelManager& level);

  private:
    // Whether the trail grew by a point this frame.
    bool Extend();

    engine::ObjectId course_;  // the first piece of the course last fitted
    int redraws_ = 0;          // frames the floor camera must still draw, trail or not
    float floorTop_ = 0;
};

}  // namespace game
