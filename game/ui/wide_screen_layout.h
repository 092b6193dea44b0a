#pragma once
// Another place for a few rectangles on a screen wider than tall, where the canvas is a
// 1080 x 1920 column drawn at about a fifth of its size on a phone: what needs more room there
// (a caption that would be drawn too small, a card the notch fitting pushes into its neighbour)
// gets it, and goes back to the place it was made with when the screen is upright again. The
// labels from the tables inside a rectangle that changed size fit it anew.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class WideScreenLayout : public engine::Component {
  public:
    struct Place {
        engine::Ref<engine::ui::RectTransform> rect;
        engine::Vec2 position;  // anchored position on a wide screen
        engine::Vec2 size;      // size delta on a wide screen
    };

    // Adds `rect`'s wide place, keeping the place it has now as its upright one.
    void Add(engine::ui::RectTransform& rect, engine::Vec2 position, engine::Vec2 size);

    void Start() override { Apply(); }
    // The screen's shape is read each frame: a turned phone or a resized window is followed.
    void Update() override { Apply(); }

  private:
    struct Entry {
        Place wide;
        engine::Vec2 position, size;  // upright
    };
    void Apply();

    std::vector<Entry> entries_;
    int applied_ = -1;  // 1 wide, 0 upright, -1 not yet
};

}  // namespace game
