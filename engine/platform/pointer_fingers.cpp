/*
 * Turns start, move, end and cancel calls into finger events, dropping those that do not fit what
 * is held. A touch lives in ids_ and at_ together, from its start until its end or cancel, while
 * the mouse is a separate flag and position. The stored positions let CancelAll report where each
 * finger last was.
 */
#include "engine/platform/pointer_fingers.h"

namespace engine {

Vec2 PointsToPixels(Vec2 at, Vec2 points, Vec2 pixels) {
    // The floor of 1 avoids dividing by a zero-sized area. With 100 x 200 points on 200 x 400
    // pixels, (10, 20) doubles and flips to (20, 360).
    const Vec2 scale = pixels / glm::max(points, Vec2(1));
    return {at.x * scale.x, pixels.y - at.y * scale.y};
}

bool PointerFingers::Touch(TouchKey touch, Phase phase, Vec2 at, float pressure, TouchInput& input) {
    using Action = FingerEvent::Action;
    const auto known = ids_.find(touch);
    if (phase == Phase::Start && known == ids_.end()) {
        // With 1 and 3 held, the next touch gets 2.
        int id = 1;
        while (at_.count(id)) ++id;
        ids_[touch] = id;
        at_[id] = at;
        input.Post({id, Action::Down, at, pressure, TouchType::Direct});
        return true;
    }
    if (known == ids_.end()) return false;  // began before we listened
    // Copied out, since the erase below invalidates known.
    const int id = known->second;
    if (phase == Phase::Start || phase == Phase::Move) {
        at_[id] = at;
        input.Post({id, Action::Move, at, pressure, TouchType::Direct});
        return true;
    }
    ids_.erase(known);
    at_.erase(id);
    input.Post({id, phase == Phase::End ? Action::Up : Action::Cancel, at, pressure, TouchType::Direct});
    return true;
}

bool PointerFingers::Mouse(Phase phase, Vec2 at, TouchInput& input) {
    using Action = FingerEvent::Action;
    Action action = Action::Move;
    switch (phase) {
        case Phase::Start:
            if (mouseDown_) return false;
            action = Action::Down;
            break;
        case Phase::Move:
            if (!mouseDown_) return false;
            break;
        case Phase::End:
        case Phase::Cancel:
            if (!mouseDown_) return false;
            action = phase == Phase::End ? Action::Up : Action::Cancel;
            break;
    }
    // Up and Cancel release the button; a Move gets here only while it is held.
    mouseDown_ = action == Action::Down || action == Action::Move;
    mouseAt_ = at;
    input.Post({0, action, at, 1, TouchType::Indirect});
    return true;
}

void PointerFingers::CancelAll(TouchInput& input) {
    using Action = FingerEvent::Action;
    if (mouseDown_) input.Post({0, Action::Cancel, mouseAt_, 1, TouchType::Indirect});
    mouseDown_ = false;
    for (const auto& [id, at] : at_) input.Post({id, Action::Cancel, at, 1, TouchType::Direct});
    ids_.clear();
    at_.clear();
}

}  // namespace engine
