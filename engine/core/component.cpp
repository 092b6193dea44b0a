/*
 * Carries out a component's requests by passing them to the current Engine and its scheduler,
 * mostly under the component's id(). Delayed calls and routines are held there rather than here,
 * so stopping or cancelling means asking for what belongs to that id. What the component itself
 * keeps is its enabled flag and a table of methods callable by name. The destructor cancels its
 * delayed calls and unregisters it.
 */
#include "engine/core/component.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

Component::~Component() {
    // A component may be destroyed when no engine exists, and then there is nothing to cancel or
    // unregister from.
    if (Engine::exists()) {
        Engine::current().CancelInvokes(id(), {}, true);
        Engine::current().Unregister(*this);
    }
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Without an object yet, only the flag is stored and the engine is not told.
    if (!gameObject_) return;
    if (enabled)
        Engine::current().Activate(*this);
    else
        Engine::current().Deactivate(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying() && gameObject_ && gameObject_->activeInHierarchy();
}

// An inactive component gets a logged error and an empty Routine rather than an exception, so
// callers carry on.
Routine Component::StartRoutine(Task<> task, std::string name) {
    if (!isActiveAndEnabled()) {
        Log::Error("routine {} not started: '{}' is not active", name.empty() ? "(unnamed)" : name,
                   this->name());
        return Routine();
    }
    return Engine::current().scheduler().Start(std::move(task), this, std::move(name));
}

void Component::StopRoutine(const Routine& routine) {
    // A routine with no owner, or owned by another component, is left running, as is an empty
    // handle ignored.
    if (auto* r = const_cast<detail::RoutineRecord*>(routine.record()); r && r->hasOwner && r->owner == id())
        Engine::current().scheduler().Abort(*r);
}

void Component::StopAllRoutines() {
    Engine::current().scheduler().AbortOwnedBy(id());
}

// Registering a name again replaces the earlier method.
void Component::RegisterInvokable(std::string name, std::function<void()> method) {
    if (!invokables_)
        invokables_ = std::make_unique<std::unordered_map<std::string, std::function<void()>>>();
    (*invokables_)[std::move(name)] = std::move(method);
}

// Looks the name up at the time of the call, so the method must be registered beforehand; an
// unknown name throws at once, not after the delay.
void Component::Invoke(std::string_view method, float delay) {
    if (invokables_)
        if (auto it = invokables_->find(std::string(method)); it != invokables_->end())
            return Engine::current().AddInvoke(*this, it->first, it->second, delay);
    throw std::invalid_argument("no method '" + std::string(method) + "' to invoke on '" + name() + "'");
}

// Needs no registration: the name is only a label for CancelInvoke and IsInvoking.
void Component::Invoke(std::function<void()> call, float delay, std::string name) {
    Engine::current().AddInvoke(*this, std::move(name), std::move(call), delay);
}

void Component::CancelInvoke() {
    // The empty name with true covers all of this component's delayed calls, as in the destructor;
    // the overload below passes false to match by name.
    Engine::current().CancelInvokes(id(), {}, true);
}

void Component::CancelInvoke(std::string_view name) {
    Engine::current().CancelInvokes(id(), name, false);
}

bool Component::IsInvoking(std::string_view name) const {
    return Engine::current().HasInvoke(id(), name);
}

}  // namespace engine
