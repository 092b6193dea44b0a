#include "game/input/touch_manager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"

namespace game {

namespace {

struct TouchState : engine::Service {
    TouchEvent onBeganTouch;
    TouchManager::Records records;
    // Subscribed to every record's ended and cancelled lists; one handler, so one identity.
    TouchEvent::Handler finished = [](engine::Touch touch) { TouchManager::OnTouchFinished(touch); };
};

TouchState& State() {
    return engine::Engine::current().service<TouchState>();
}

}  // namespace

void TouchEvents::FireEvent(const engine::Touch& touch) {
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            beganPosition = touch.position;
            beganTime = engine::Engine::current().clock().time;
            return;
        case engine::TouchPhase::Moved:
            OnMovedTouch.Invoke(touch);
            return;
        case engine::TouchPhase::Stationary:
            OnStationaryTouch.Invoke(touch);
            return;
        case engine::TouchPhase::Ended:
            if (glm::distance(touch.position, beganPosition) < TouchManager::shortTouchDistance &&
                engine::Engine::current().clock().time < beganTime + TouchManager::shortTouchTime)
                OnShortTouch.Invoke(touch);
            OnEndedTouch.Invoke(touch);
            return;
        case engine::TouchPhase::Canceled:
            OnCanceledTouch.Invoke(touch);
            return;
    }
    throw std::out_of_range(fmt::format("touch phase {} is not 0 to 4", static_cast<int>(touch.phase)));
}

void TouchEvents::ClearEvents() {
    OnMovedTouch.Clear();
    OnStationaryTouch.Clear();
    OnEndedTouch.Clear();
    OnCanceledTouch.Clear();
}

std::vector<engine::Touch> InputHelper::GetTouches() {
    // Fingers that went down on a widget belong to the widget layer, not to the game.
    const auto& touches = engine::Engine::current().service<engine::ui::UI>().gameTouches();
    return {touches.begin(), touches.end()};
}

TouchEvent& TouchManager::OnBeganTouch() {
    return State().onBeganTouch;
}

TouchManager::Records& TouchManager::touchEvents() {
    return State().records;
}

void TouchManager::OnTouchFinished(const engine::Touch& touch) {
    Records& records = touchEvents();
    auto it = records.find(touch.fingerId);
    if (it == records.end()) return;
    it->second->ClearEvents();
    records.erase(it);
}

void TouchManager::Update() {
    Dispatch(InputHelper::GetTouches());
}

void TouchManager::Dispatch(const std::vector<engine::Touch>& touches) {
    TouchState& state = State();
    for (const engine::Touch& touch : touches) {
        if (touch.phase == engine::TouchPhase::Began) {
            // Replaces a record still stored under this id: its subscribers are never called again.
            auto record = std::make_shared<TouchEvents>();
            state.records[touch.fingerId] = record;
            state.onBeganTouch.Invoke(touch);
            // After the began subscribers, so the callbacks they attach run before the record goes.
            record->OnCanceledTouch.Subscribe(state.finished);
            record->OnEndedTouch.Subscribe(state.finished);
            record->FireEvent(touch);
            continue;
        }
        auto it = state.records.find(touch.fingerId);
        if (it == state.records.end()) {
            // A finger already down before we started, or whose began was never reported: there
            // is no one to tell, and the rest of the frame's touches still count.
            engine::Log::Debug("touch of finger {} without a record skipped", touch.fingerId);
            continue;
        }
        // Held here: the record may drop itself from the table while it fires.
        const std::shared_ptr<TouchEvents> record = it->second;
        record->FireEvent(touch);
    }
}

}  // namespace game
