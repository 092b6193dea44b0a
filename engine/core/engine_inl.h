/*
 * Runs component hooks so that a throwing one is logged rather than passed on, and searches the
 * live components by type. Both finds walk the engine's list in creation order and match by
 * dynamic_cast, so asking for a base class also finds its derived types.
 */
#pragma once
// Inline parts of engine.h that need the full GameObject and Component types.

#include <exception>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace detail {
std::string TypeName(const std::type_info& type);
}

template <typename F>
void Engine::Call(Component& c, const char* hook, F&& f) {
    // typeid on a reference gives the component's dynamic type, so the log names the concrete
    // class.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("{}.{} on '{}' failed: {}", detail::TypeName(typeid(c)), hook, c.name(), e.what());
    } catch (...) {
        Log::Error("{}.{} on '{}' failed", detail::TypeName(typeid(c)), hook, c.name());
    }
}

template <typename F>
void Engine::ForEachComponent(F&& f) const {
    for (const auto& entry : all_)
        if (entry.component && Object::Resolve(entry.id) == entry.component) f(*entry.component);
}

template <typename T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    Engine::current().ForEachComponent([&](Component& c) {
        // The walk has no early exit, so once a match is held the remaining visits return here and
        // the earliest created one wins.
        if (found || c.destroying()) return;
        if (auto* t = dynamic_cast<T*>(&c); t && (includeInactive || c.gameObject().activeInHierarchy()))
            found = t;
    });
    return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    Engine::current().ForEachComponent([&](Component& c) {
        if (c.destroying()) return;
        if (auto* t = dynamic_cast<T*>(&c); t && (includeInactive || c.gameObject().activeInHierarchy()))
            found.push_back(t);
    });
    return found;
}

}  // namespace engine
