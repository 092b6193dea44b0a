/*
 * Sorts SDL's pointer events into start, move and end phases, converts their positions and passes
 * them to fingers_, which posts to the input. SetSizes must be kept up to date, as both
 * conversions depend on the sizes it stores.
 */
#include "engine/platform/desktop/sdl_touch.h"

namespace engine {

void SdlTouchTranslator::SetSizes(Vec2 windowPoints, Vec2 drawablePixels) {
    window_ = windowPoints;
    drawable_ = drawablePixels;
}

bool SdlTouchTranslator::Translate(const SDL_Event& event, TouchInput& input) {
    using Phase = PointerFingers::Phase;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            // Other buttons are left unused, so the caller may offer them elsewhere.
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return false;
            return fingers_.Mouse(event.type == SDL_MOUSEBUTTONDOWN ? Phase::Start : Phase::End,
                                  PointsToPixels(Vec2(b.x, b.y), window_, drawable_), input);
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID) return false;
            return fingers_.Mouse(Phase::Move, PointsToPixels(Vec2(m.x, m.y), window_, drawable_), input);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            const Phase phase = event.type == SDL_FINGERDOWN ? Phase::Start
                                : event.type == SDL_FINGERUP ? Phase::End
                                                             : Phase::Move;
            // With a drawable of 540 by 960, a finger at (0.5, 0.25) lands at (270, 720): y is
            // flipped to count from the bottom.
            const Vec2 at(f.x * drawable_.x, (1 - f.y) * drawable_.y);  // normalised, from the top-left
            return fingers_.Touch({f.touchId, f.fingerId}, phase, at, f.pressure, input);
        }
        case SDL_WINDOWEVENT:
            // A release may go to another window once focus is gone, so held fingers are cancelled
            // here rather than left down.
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            fingers_.CancelAll(input);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
