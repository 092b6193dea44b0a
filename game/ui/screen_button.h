#pragma once
// A tappable rectangle of the screen, in pixels from the bottom-left corner, standing in for a
// widget button until the panels get theirs. A tap is a finger that goes down and comes up inside
// the rectangle while the button is shown.

#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/rect.h"

namespace game {

class ScreenButton : public engine::Component {
  public:
    engine::Vec2 min{0, 0};
    engine::Vec2 size{0, 0};
    std::function<void()> onClick;

    bool Contains(engine::Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    engine::Vec2 center() const { return min + size * 0.5f; }
    engine::Rect rect() const { return {min.x, min.y, size.x, size.y}; }
    // The click itself, as a completed tap gives it; nothing while the button is hidden.
    void Press();

    // Follows this frame's touches: the finger that went down inside, until it comes up.
    void Update() override;
    void OnDisable() override { finger_.reset(); }

  private:
    std::optional<int> finger_;  // the finger that went down inside
};

}  // namespace game
