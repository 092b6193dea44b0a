#pragma once
// Keeps the space in front of the rendering camera clear, so that nothing comes between it and
// the runner closer than `clearance` units: a coin or gate of the course that comes within
// `fadeDepth` of that shrinks away and is gone inside it (the camera never passes through a coin
// or a gate's label placed high), and a follower's body inside it is not drawn (a follower
// hopping under the camera would fill the picture). Only what is drawn changes, never triggers
// or places, so play is untouched. It goes on the main camera's object, after MainCamera, to see
// the camera where this frame leaves it.
//
// While `caption` (the tutorial's words) or `countdown` (3, 2, 1, "Go!") shows, its box on the
// screen is kept clear too: a follower or a gate's label seen there is not drawn until it has
// moved out of it.

#include <optional>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/update_order.h"

namespace engine {
class Renderable;
class TextMesh;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace game {

class Character;
class Collectable;

class CameraClearance : public engine::Component {
  public:
    static constexpr int kUpdateOrder = UpdateOrder::kAfterMainCamera;
    float clearance = 3;                    // units from the camera to the nearest point of a pick-up or body
    float fadeDepth = 1.5f;                 // units over which a pick-up shrinks, outside the clearance
    engine::Ref<engine::ui::Text> caption;  // optional
    engine::Ref<engine::ui::Text> countdown;  // optional

    // The share of its size a pick-up keeps `distance` units from the camera: 0 inside the
    // clearance, 1 beyond the fade.
    float ScaleAt(float distance) const;

    void LateUpdate() override;

  private:
    void ClearPickUps(const engine::Vec3& eye);
    void ClearBodies(const engine::Vec3& eye);
    void ClearLabels();
    // The box on the screen, in pixels, of each of the words kept clear that shows now.
    struct Box {
        engine::Vec2 lo, hi;
    };
    std::vector<Box> WordBoxes() const;
    // Whether any of the world box `b` is seen inside one of the words' boxes.
    bool InWords(const engine::Bounds& b, const engine::Mat4& toWorld) const;

    struct Shrunk {
        engine::Ref<Collectable> pickUp;
        engine::Ref<engine::GameObject> model;
        engine::Vec3 scale;  // as it was before it shrank
    };
    struct Hidden {
        engine::Ref<Character> body;
        std::vector<engine::Ref<engine::Renderable>> renderers;  // those this turned off
    };
    std::vector<Shrunk> shrunk_;  // a few at a time
    std::vector<Hidden> hidden_;
    std::vector<engine::Ref<engine::TextMesh>> hiddenLabels_;
    std::vector<Box> wordBoxes_;  // this frame's
};

}  // namespace game
