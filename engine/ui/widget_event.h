#pragma once
// The callbacks a control runs (a button's onClick, a slider's onValueChanged...): game code binds
// its operations here. An invocation runs the list as it stood when it began, so listeners may
// add or remove listeners meanwhile; a listener that throws is logged with the control's name and
// the others still run. A listener added for an owner runs only while the owner exists, and
// leaves the list once it is gone.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"

namespace engine::ui {

template <typename... Args>
class WidgetEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        std::erase_if(listeners_, [](const Entry& e) { return !e.alive(); });
        listeners_.push_back({nextId_, std::move(listener), {}, false});
        return nextId_++;
    }
    int AddListener(const Object& owner, Listener listener) {
        const int id = AddListener(std::move(listener));
        listeners_.back().owner = owner.id();
        listeners_.back().bound = true;
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const {
        return static_cast<int>(
            std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.alive(); }));
    }

    // `control` is the widget whose event this is, named when a listener fails.
    void Invoke(Component& control, const char* name, Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (e.alive()) Engine::current().Call(control, name, [&] { e.call(args...); });
    }

  private:
    struct Entry {
        int id;
        Listener call;
        ObjectId owner;
        bool bound = false;
        bool alive() const { return !bound || Object::Resolve(owner) != nullptr; }
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine::ui
