#pragma once
// Turns the window's SDL events into finger events for the touch input. The real mouse is finger
// 0 while its left button is down; touch-screen fingers get the smallest free id from 1 up.
// Mouse events that SDL makes up from touches (which == SDL_TOUCH_MOUSEID) are dropped, so a
// press never counts twice. Positions become drawable pixels, origin bottom-left: finger events
// come normalised to the window, mouse events in window points, which differ from pixels on
// high-density screens. Losing the window's focus cancels every finger held.

#include <SDL.h>

#include <map>
#include <utility>

#include "engine/core/math.h"
#include "engine/platform/touch_input.h"

namespace engine {

class SdlTouchTranslator {
  public:
    // The window's size in points and its drawable size in pixels (SDL_GL_GetDrawableSize).
    void SetSizes(Vec2 windowPoints, Vec2 drawablePixels);
    // Posts what the event means to `input`; true if it was a pointer event this uses.
    bool Translate(const SDL_Event& event, TouchInput& input);

  private:
    Vec2 FromNormalised(float x, float y) const;
    Vec2 FromPoints(int x, int y) const;
    int IdFor(SDL_TouchID device, SDL_FingerID finger);

    Vec2 window_{540, 960};
    Vec2 drawable_{540, 960};
    bool mouseDown_ = false;
    Vec2 mouseAt_{0};
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;  // held fingers -> our ids
    std::map<int, Vec2> fingerAt_;
};

}  // namespace engine
