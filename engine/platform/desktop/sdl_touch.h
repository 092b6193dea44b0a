#pragma once
// Turns the window's SDL events into finger events for the touch input (the fingers are kept as
// pointer_fingers.h says). Mouse events that SDL makes up from touches (which ==
// SDL_TOUCH_MOUSEID) are dropped, so a press never counts twice. Positions become drawable
// pixels, origin bottom-left: finger events come normalised to the window, mouse events in window
// points, which differ from pixels on high-density screens.

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/platform/pointer_fingers.h"
#include "engine/platform/touch_input.h"

namespace engine {

class SdlTouchTranslator {
  public:
    // The window's size in points and its drawable size in pixels (SDL_GL_GetDrawableSize).
    void SetSizes(Vec2 windowPoints, Vec2 drawablePixels);
    // Posts what the event means to `input`; true if it was a pointer event this uses.
    bool Translate(const SDL_Event& event, TouchInput& input);

  private:
    Vec2 window_{540, 960};
    Vec2 drawable_{540, 960};
    PointerFingers fingers_;
};

}  // namespace engine
