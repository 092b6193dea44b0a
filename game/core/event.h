#pragma once
// A multicast list of callbacks. A handler's identity is the Handler object (and its copies), so a
// subscriber keeps the Handler it subscribed in order to unsubscribe it later.
//
// Invoking runs the list as it stood when the invocation began: every subscribe or unsubscribe
// replaces the list as a whole with one compare-and-swap, so handlers may (un)subscribe, even on
// the event being invoked, and changes made from other threads are never lost.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/atomic_shared_ptr.h"

namespace game {

template <typename... Args>
class Event {
  public:
    class Handler {
      public:
        Handler() = default;
        // Not for a Handler itself: copying one must keep its identity, not wrap it in another.
        template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Handler> && std::is_invocable_v<F&, Args...>)
            Handler(F&& f)
            : call_(std::make_shared<const std::function<void(Args...)>>(std::forward<F>(f))) {}

        void operator()(Args... args) const { (*call_)(args...); }
        explicit operator bool() const { return call_ != nullptr; }
        bool operator==(const Handler& other) const { return call_ == other.call_; }

      private:
        std::shared_ptr<const std::function<void(Args...)>> call_;
    };

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Appends; a handler subscribed twice runs twice.
    void Subscribe(const Handler& handler) {
        if (!handler) return;
        Replace([&](List& list) { list.push_back(handler); });
    }
    // Removes the most recently added occurrence; a handler not in the list changes nothing.
    void Unsubscribe(const Handler& handler) {
        Replace([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (*it == handler) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }
    void Clear() {
        Replace([](List& list) { list.clear(); });
    }

    // Runs every handler in subscription order before returning; nothing happens when empty.
    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = list_.load();
        if (!snapshot) return;
        for (const Handler& h : *snapshot) h(args...);
    }

    bool empty() const { return count() == 0; }
    size_t count() const {
        const std::shared_ptr<const List> snapshot = list_.load();
        return snapshot ? snapshot->size() : 0;
    }

  private:
    using List = std::vector<Handler>;

    template <typename Edit>
    void Replace(Edit edit) {
        std::shared_ptr<const List> current = list_.load();
        std::shared_ptr<const List> next;
        do {
            auto copy = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            edit(*copy);
            next = std::move(copy);
        } while (!list_.compare_exchange_weak(current, next));
    }

    engine::AtomicSharedPtr<const List> list_;
};

}  // namespace game
