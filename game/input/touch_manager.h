#pragma once
// Turns the platform's touches into per-finger events, once per frame. A reader subscribes to the
// class-wide began event; when a finger goes down its began handler may subscribe to that finger's
// later phases in the finger's record (touchEvents()[fingerId]). A record and every subscription
// in it are dropped when the finger ends or is cancelled, so readers never unsubscribe from them.
//
// The class-wide state lives as long as the running Engine.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/platform/touch_input.h"
#include "game/core/event.h"
#include "game/core/update_order.h"

namespace game {

// Every touch callback takes one snapshot of the platform's touch, by value.
using TouchEvent = Event<engine::Touch>;

// The record of one finger that is down.
class TouchEvents {
  public:
    TouchEvent OnMovedTouch;
    TouchEvent OnStationaryTouch;
    TouchEvent OnEndedTouch;
    TouchEvent OnCanceledTouch;
    // A tap: ended less than shortTouchDistance pixels from where it began, less than
    // shortTouchTime game seconds after.
    TouchEvent OnShortTouch;

    engine::Vec2 beganPosition{0, 0};
    double beganTime = 0;

    // Handles one snapshot of this record's finger.
    void FireEvent(const engine::Touch& touch);
    // Empties the moved, stationary, ended and cancelled lists.
    void ClearEvents();
};

class InputHelper {
  public:
    // A copy of this frame's touches that belong to the game, in the platform's order.
    static std::vector<engine::Touch> GetTouches();
};

class TouchManager : public engine::Component {
  public:
    static constexpr int kUpdateOrder = UpdateOrder::kInput;
    static constexpr float shortTouchDistance = 10.0f;  // pixels
    static constexpr float shortTouchTime = 1.0f;       // game seconds

    using Records = std::unordered_map<int, std::shared_ptr<TouchEvents>>;

    static TouchEvent& OnBeganTouch();
    // One record per finger down; its size is the number of fingers down.
    static Records& touchEvents();
    // The dispatcher's own ended and cancelled subscriber: drops the finger's record.
    static void OnTouchFinished(const engine::Touch& touch);

    // Dispatches this frame's touches.
    void Update() override;
    static void Dispatch(const std::vector<engine::Touch>& touches);
};

}  // namespace game
