#pragma once
// A tappable rectangle of the screen, in pixels from the bottom-left corner, standing in for a
// widget button until the panels get theirs. The bot finds it and taps its centre.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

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
    // A press that began and ended inside the rectangle while the button is shown.
    void Press() {
        if (isActiveAndEnabled() && onClick) onClick();
    }
};

}  // namespace game
