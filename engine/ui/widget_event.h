#pragma once
// The callbacks a control runs (a button's onClick, a slider's onValueChanged...): game code binds
// its operations here. An invocation runs the list as it stood when it began, so listeners may
// add or remove listeners meanwhile; a listener that throws is logged with the control's name and
// the others still run.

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
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Component& owner, const char* name, Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) Engine::current().Call(owner, name, [&] { e.call(args...); });
    }

  private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine::ui
