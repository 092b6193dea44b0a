/*
 * Turns SDL mouse, finger and focus events into FingerEvents, which Translate posts to a
 * TouchInput. Every position goes through one of two conversions that rely on the sizes last given
 * to SetSizes. Two maps share the state of held fingers: one finds the id of an SDL finger, the
 * other holds the last position for each id, and they gain and lose entries together. That last
 * position is what a cancel reports when the focus goes.
 */
#include "engine/platform/sdl_touch.h"

namespace engine {

void SdlTouchTranslator::SetSizes(Vec2 windowPoints, Vec2 drawablePixels) {
    window_ = windowPoints;
    drawable_ = drawablePixels;
}

Vec2 SdlTouchTranslator::FromNormalised(float x, float y) const {
    // SDL's y grows downwards, so it is flipped before scaling: y = 0.25 on a drawable 960 high
    // gives 720.
    return {x * drawable_.x, (1 - y) * drawable_.y};
}

Vec2 SdlTouchTranslator::FromPoints(int x, int y) const {
    // Pixels per point. The floor of 1 keeps a zero window size from dividing by zero. With a
    // 540x960 window and a 1080x1920 drawable the scale is 2, so point (100, 200) becomes pixel
    // (200, 1520).
    const Vec2 scale = drawable_ / glm::max(window_, Vec2(1));
    return {x * scale.x, drawable_.y - y * scale.y};
}

int SdlTouchTranslator::IdFor(SDL_TouchID device, SDL_FingerID finger) {
    if (auto it = fingers_.find({device, finger}); it != fingers_.end()) return it->second;
    // The search starts at 1 because 0 is the mouse. With ids 1 and 3 held, the next finger gets
    // 2.
    int id = 1;
    while (fingerAt_.count(id)) ++id;
    fingers_[{device, finger}] = id;
    // Claims the id at once; Translate then overwrites the zero with the finger's real position.
    fingerAt_[id] = Vec2(0);
    return id;
}

bool SdlTouchTranslator::Translate(const SDL_Event& event, TouchInput& input) {
    using Action = FingerEvent::Action;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return false;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Drops a press while already down and a release with no press before it, such as one
            // that follows a focus loss.
            if (down == mouseDown_) return false;
            mouseDown_ = down;
            mouseAt_ = FromPoints(b.x, b.y);
            input.Post({0, down ? Action::Down : Action::Up, mouseAt_, 1, TouchType::Indirect});
            return true;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
            mouseAt_ = FromPoints(m.x, m.y);
            input.Post({0, Action::Move, mouseAt_, 1, TouchType::Indirect});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            const bool known = fingers_.count({f.touchId, f.fingerId}) > 0;
            if (event.type != SDL_FINGERDOWN && !known) return false;  // began before we listened
            const int id = IdFor(f.touchId, f.fingerId);
            const Vec2 at = FromNormalised(f.x, f.y);
            fingerAt_[id] = at;
            Action action = Action::Move;
            // A second down for a held finger is passed on as a move, so its contact goes on under
            // the same id.
            if (event.type == SDL_FINGERDOWN) action = known ? Action::Move : Action::Down;
            if (event.type == SDL_FINGERUP) {
                action = Action::Up;
                // Both entries go, which frees the id for the next finger; id and at are local
                // copies and stay usable for the post below.
                fingers_.erase({f.touchId, f.fingerId});
                fingerAt_.erase(id);
            }
            input.Post({id, action, at, f.pressure, TouchType::Direct});
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            if (mouseDown_) input.Post({0, Action::Cancel, mouseAt_, 1, TouchType::Indirect});
            mouseDown_ = false;
            for (const auto& [id, at] : fingerAt_) input.Post({id, Action::Cancel, at, 1, TouchType::Direct});
            fingers_.clear();
            fingerAt_.clear();
            return true;
        default:
            return false;
    }
}

}  // namespace engine
