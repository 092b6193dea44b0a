#pragma once
// The Engine owns everything that lives while the game runs: scenes and their objects, the
// component lists the frame loop walks, routines, delayed calls, the clocks, and services that
// other engine parts attach (physics, tweens, rendering, input). One Engine exists at a time;
// tests make their own.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/task/scheduler.h"
#include "engine/time/time.h"

namespace engine {

class Component;
class SceneManager;

// The points of a step where services' work runs (see Engine::RunStep).
enum class FramePhase { Input, FixedStep, AfterRoutines, Animation, Render, EndOfStep };

// The work services add to each step of the loop, one kind per service. Where each kind runs,
// and why there, is the table beside Engine::RunStep in engine.cpp: the order is that table's,
// never the order the services happened to be made in.
enum class FrameHook {
    TouchInput,            // the step's touches, from the platform or a script
    Keyboard,              // the keys pressed since the last frame
    Widgets,               // presses and drags reach the widgets
    PhysicsCatchUp,        // colliders follow Transforms moved since the last physics step
    PhysicsStep,           // one world step and its trigger callbacks, per fixed step
    PhysicsInterpolation,  // interpolated poses for the bodies that ask for them
    Tweens,
    Animators,
    Render,
    Audio,  // the step's sound handed to the output
};

// Base of anything attached to the Engine as a service. Services are destroyed after every
// object, so components may use them in OnDisable and OnDestroy. State that lives as long as a
// game runs belongs in one: a new Engine starts from fresh services, so nothing one run (or one
// test) leaves behind reaches the next.
class Service {
  public:
    virtual ~Service() = default;
};

namespace detail {
size_t NewServiceSlot();
// Each service type gets a slot number once per process; every Engine keeps its services in a
// vector by slot, so a lookup is an index, cheap enough for calls made thousands of times a frame.
template <typename S>
size_t ServiceSlot() {
    static const size_t slot = NewServiceSlot();
    return slot;
}
}  // namespace detail

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // One frame of the loop, `unscaledDt` real seconds after the previous one: one step, or
    // several when the frame is longer than the clock's maximumStepTime (see engine.cpp).
    void RunFrame(float unscaledDt);
    void RunFrames(int frames, float unscaledDt);

    // Calls OnApplicationQuit on every component once and asks the app loop to stop.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    // Ends a run that cannot go on (a start-up that failed): Quit, and the app says `reason` and
    // ends with an error. The first reason given is the one kept.
    void Fail(std::string reason);
    const std::string& failure() const { return failure_; }

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return *scenes_; }

    // Each kind is set once, by the service it belongs to; it runs until the Engine goes.
    void SetFrameHook(FrameHook kind, std::function<void()> hook);

    // The service of type S, created on first use. This is the one way to reach a service,
    // `Engine::current().service<Screen>()`: the call names the Engine that owns the state, so a
    // test with an Engine of its own never sees another's; services keep no statics that hide
    // it; and the core stays ignorant of which services exist (no accessor per service here).
    template <typename S>
    S& service() {
        const size_t slot = detail::ServiceSlot<S>();
        if (slot < services_.size() && services_[slot]) return static_cast<S&>(*services_[slot]);
        auto created = std::make_unique<S>();
        S& ref = *created;
        AdoptService(slot, std::move(created));
        return ref;
    }
    template <typename S>
    S* findService() {
        const size_t slot = detail::ServiceSlot<S>();
        return slot < services_.size() ? static_cast<S*>(services_[slot].get()) : nullptr;
    }

    // Every live component in creation order (finds walk this).
    template <typename F>
    void ForEachComponent(F&& f) const;

    // Construction: objects made inside a build (a scene or a template) wake together when it
    // ends, so that builders can wire fields before any Awake runs.
    void BeginConstruction();
    void EndConstruction();
    bool constructing() const { return constructionDepth_ > 0; }

    // Called by GameObject/Component; not for game code.
    void Register(Component& component);
    void Unregister(Component& component);
    void QueueDestroy(Object& object);
    void DestroyComponentNow(Component& component);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void AddInvoke(Component& target, std::string name, std::function<void()> call, float delay);
    void CancelInvokes(ObjectId target, std::string_view name, bool all);
    bool HasInvoke(ObjectId target, std::string_view name) const;
    template <typename F>
    void Call(Component& c, const char* hook, F&& f);

  private:
    struct Entry {
        ObjectId id;
        Component* component;
    };
    // Components in running order (those of one hook, or those yet to start): a run per update
    // order, lowest first, each in creation order. A newcomer goes to the end of its order's run,
    // so nothing is ever sorted.
    struct OrderRun {
        int order;
        std::vector<Entry> entries;
    };
    using HookList = std::vector<OrderRun>;
    struct Invocation {
        ObjectId target;
        std::string name;
        std::function<void()> call;
    };
    struct InvokeOrder {
        double due;
        uint64_t sequence;  // order of scheduling, among calls due at the same time
        bool operator<(const InvokeOrder& o) const {
            return due != o.due ? due < o.due : sequence < o.sequence;
        }
    };

    void AdoptService(size_t slot, std::unique_ptr<Service> service);
    int StepsLeft(float unscaledLeft, int stepsDone) const;
    void RunStep(float unscaledDt, bool lastOfFrame);
    void MergeNewComponents();
    void RunStarts();
    template <typename Hook>
    void RunHook(HookList& list, const char* name, Hook hook);
    static void Append(HookList& list, const Entry& e);
    void RunHooks(FramePhase phase);
    void RunInvokes();
    void FlushDestroyed();
    void Compact();

    Clock clock_;
    Scheduler scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<Service>> services_;  // by slot
    std::vector<size_t> serviceOrder_;                // slots in creation order
    std::vector<std::function<void()>> hooks_;        // by FrameHook

    std::vector<Entry> all_;  // creation order
    // One list per hook, holding only the components whose type has that hook.
    HookList updating_, fixedUpdating_, lateUpdating_;
    std::vector<Entry> added_;        // created since the last merge
    HookList starting_;               // not yet started
    std::vector<Entry> newStarters_;  // made since the last RunStarts
    // In the order they run: a frame in which thousands fall due walks the list once.
    std::map<InvokeOrder, Invocation> invokes_;
    std::vector<ObjectId> destroyQueue_;
    struct Constructed {
        ObjectId id;
        int order;
    };
    std::vector<Constructed> constructed_;
    double fixedAccumulator_ = 0;
    uint64_t nextSequence_ = 1;
    int constructionDepth_ = 0;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    std::string failure_;
    bool dirtyEntries_ = false;
};

// Destroys an object (a GameObject with all its children, or one component) at the end of the
// frame. It stops being active at once: no more updates, routines or trigger contacts.
void Destroy(Object& object);
void Destroy(Object* object);
// Destroys at once; only for code that must not see the object again this frame.
void DestroyImmediate(Object& object);

template <typename T>
T* FindObjectOfType(bool includeInactive = false);
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine

// FindObjectOfType, FindObjectsOfType and Engine::Call are defined in engine_inl.h, which
// game_object.h includes.
