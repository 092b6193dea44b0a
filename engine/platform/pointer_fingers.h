#pragma once
// The fingers a platform's pointer events hold, kept the same way for the window and the page:
// the mouse is finger 0 while its left button is down, each touch gets the smallest free id from
// 1 up, and losing the window's focus or the page cancels every finger held. The platform turns
// its own events into these calls, with positions already in screen pixels.

#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/math.h"
#include "engine/platform/touch_input.h"

namespace engine {

// A position in points from the top-left of an area `points` in size, in pixels from the
// bottom-left of its `pixels`-sized drawing surface.
Vec2 PointsToPixels(Vec2 at, Vec2 points, Vec2 pixels);

class PointerFingers {
  public:
    enum class Phase { Start, Move, End, Cancel };
    // A touch as the platform names it: the touch device and the finger on it.
    using TouchKey = std::pair<int64_t, int64_t>;

    // Each posts what the event means to `input` and says whether it posted anything: events
    // for a touch that began before we listened, and mouse events that do not change the left
    // button's state (but moves while it is down), post nothing. A second start of a touch
    // already down moves it.
    bool Touch(TouchKey touch, Phase phase, Vec2 at, float pressure, TouchInput& input);
    bool Mouse(Phase phase, Vec2 at, TouchInput& input);
    void CancelAll(TouchInput& input);

  private:
    bool mouseDown_ = false;
    Vec2 mouseAt_{0};
    std::map<TouchKey, int> ids_;  // held touches -> finger ids
    std::map<int, Vec2> at_;       // finger ids -> last position
};

}  // namespace engine
