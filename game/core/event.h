#pragma once
// A multicast list of callbacks. A handler's identity is the Handler object (and its copies), so a
// subscriber keeps the Handler it subscribed in order to unsubscribe it later.
//
// A handler may be bound to an owner, a scene object or component: it runs only while the owner
// exists and leaves the list once the owner is gone, so a subscriber never needs to guard its
// callback or unsubscribe as it is destroyed.
//
// Invoking runs the list as it stood when the invocation began: every subscribe or unsubscribe
// replaces the list as a whole with one compare-and-swap, so handlers may (un)subscribe, even on
// the event being invoked, and changes made from other threads are never lost.

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/atomic_shared_ptr.h"
#include "engine/core/object.h"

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

        // Runs only while `owner` exists.
        template <typename F>
        requires std::is_invocable_v<F&, Args...> Handler(const engine::Object& owner, F&& f)
            : Handler(std::forward<F>(f)) {
            owner_ = owner.id();
            bound_ = true;
        }

        void operator()(Args... args) const { (*call_)(args...); }
        explicit operator bool() const { return call_ != nullptr; }
        bool operator==(const Handler& other) const { return call_ == other.call_; }
        // False once the owner of a bound handler has been destroyed.
        bool alive() const { return !bound_ || engine::Object::Resolve(owner_) != nullptr; }

      private:
        std::shared_ptr<const std::function<void(Args...)>> call_;
        engine::ObjectId owner_;
        bool bound_ = false;
    };

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Appends; a handler subscribed twice runs twice.
    void Subscribe(const Handler& handler) {
        if (!handler) return;
        Replace([&](List& list) {
            DropDead(list);
            list.push_back(handler);
        });
    }
    // Appends `call` bound to `owner`; the Handler returned unsubscribes it sooner.
    template <typename F>
    requires std::is_invocable_v<F&, Args...> Handler Subscribe(const engine::Object& owner, F&& call) {
        Handler handler(owner, std::forward<F>(call));
        Subscribe(handler);
        return handler;
    }
    // Appends one of the owner's own operations, bound to it.
    template <typename Owner, typename... Params>
    requires std::is_base_of_v<engine::Object, Owner> Handler Subscribe(Owner& owner,
                                                                        void (Owner::*method)(Params...)) {
        return Subscribe(owner, [self = &owner, method](Args... args) { (self->*method)(args...); });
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

    // Runs every live handler in subscription order before returning; nothing happens when
    // empty. Handlers whose owners are gone are skipped, then dropped.
    void Invoke(Args... args) {
        const std::shared_ptr<const List> snapshot = list_.load();
        if (!snapshot) return;
        bool dead = false;
        for (const Handler& h : *snapshot) {
            if (h.alive())
                h(args...);
            else
                dead = true;
        }
        if (dead) Replace(DropDead);
    }

    bool empty() const { return count() == 0; }
    // The live handlers.
    size_t count() const {
        const std::shared_ptr<const List> snapshot = list_.load();
        return snapshot ? std::count_if(snapshot->begin(), snapshot->end(),
                                        [](const Handler& h) { return h.alive(); })
                        : 0;
    }

  private:
    using List = std::vector<Handler>;

    static void DropDead(List& list) {
        std::erase_if(list, [](const Handler& h) { return !h.alive(); });
    }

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
