/*
 * Forwards the three frame-loop callbacks to the event bus, which runs the subscribers before
 * returning.
 */
#include "game/core/event_pump.h"

#include "game/core/events_manager.h"

namespace game {

void EventPump::Update() {
    EventsManager::CastUpdate();
}
void EventPump::LateUpdate() {
    EventsManager::CastLateUpdate();
}
void EventPump::FixedUpdate() {
    EventsManager::CastFixedUpdate();
}

}  // namespace game
