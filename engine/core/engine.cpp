#include "engine/core/engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
Engine* currentEngine = nullptr;
}

namespace detail {
size_t NewServiceSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}
}  // namespace detail

Engine::Engine() {
    if (currentEngine) throw std::logic_error("only one Engine may exist at a time");
    currentEngine = this;
    hooks_.resize(static_cast<size_t>(FrameHook::Audio) + 1);
    scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    // Objects go first (their OnDisable/OnDestroy may use services), then routines and
    // delayed calls, then the services, newest first.
    scenes_->DestroyAll();
    FlushDestroyed();
    scheduler_.Clear();
    invokes_.clear();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_[*it].reset();
    scenes_.reset();
    currentEngine = nullptr;
}

Engine& Engine::current() {
    if (!currentEngine) throw std::logic_error("no Engine exists");
    return *currentEngine;
}

bool Engine::exists() {
    return currentEngine != nullptr;
}

void Engine::AdoptService(size_t slot, std::unique_ptr<Service> service) {
    if (slot >= services_.size()) services_.resize(slot + 1);
    services_[slot] = std::move(service);
    serviceOrder_.push_back(slot);
}

void Engine::SetFrameHook(FrameHook kind, std::function<void()> hook) {
    std::function<void()>& slot = hooks_[static_cast<size_t>(kind)];
    if (slot) throw std::logic_error("a frame hook of that kind is already set");
    slot = std::move(hook);
}

void Engine::RunFrames(int frames, float unscaledDt) {
    for (int i = 0; i < frames && !quitRequested_; ++i) RunFrame(unscaledDt);
}

// How many steps the rest of a frame needs: none may simulate more than maximumStepTime of game
// time. The last allowed step takes whatever is left.
int Engine::StepsLeft(float unscaledLeft, int stepsDone) const {
    const Clock& c = clock_;
    const int room = c.maxStepsPerFrame - stepsDone;
    if (room <= 1 || !(c.maximumStepTime > 0)) return 1;
    // A frame a hair over the bound (float rounding of 1/30 s) stays one step.
    const float wanted = std::ceil(unscaledLeft * c.timeScale / c.maximumStepTime - 1e-3f);
    if (!(wanted > 1)) return 1;
    return wanted >= static_cast<float>(room) ? room : static_cast<int>(wanted);
}

// A frame longer than maximumStepTime of game time runs as several equal steps, each a whole pass
// of the loop but for drawing, which only the last one does. So a long frame moves nothing further
// per step than a short one does, and nothing can step over a trigger or a wall. Platform events
// come once per frame; the steps after the first see held fingers as stationary.
void Engine::RunFrame(float unscaledDt) {
    Clock& c = clock_;
    unscaledDt = std::clamp(unscaledDt, 0.0f, c.maximumDeltaTime);
    ++c.frameCount;
    Log::SetFrameNumber(c.frameCount);
    float left = unscaledDt;
    for (int done = 0;; ++done) {
        // Recounted per step: a step may change timeScale (slow motion).
        const int steps = StepsLeft(left, done);
        const float dt = steps == 1 ? left : left / static_cast<float>(steps);
        left -= dt;
        RunStep(dt, steps == 1);
        if (steps == 1 || quitRequested_) return;
    }
}

namespace {
struct HookPlace {
    FramePhase phase;
    FrameHook hook;
};
// Where the services' work runs, phase by phase, in running order.
constexpr HookPlace kHookOrder[] = {
    // The touches first: widgets and every Update read them. Widgets before the physics catch-up,
    // so that what a button's action moved is where the next physics step looks for it.
    {FramePhase::Input, FrameHook::TouchInput},
    {FramePhase::Input, FrameHook::Keyboard},
    {FramePhase::Input, FrameHook::Widgets},
    {FramePhase::Input, FrameHook::PhysicsCatchUp},
    {FramePhase::FixedStep, FrameHook::PhysicsStep},
    // Once routines and delayed calls have moved bodies, before tweens and LateUpdate look at them.
    {FramePhase::AfterRoutines, FrameHook::PhysicsInterpolation},
    // Tweens before animators: an animated body plays on top of where its tweens put it.
    {FramePhase::Animation, FrameHook::Tweens},
    {FramePhase::Animation, FrameHook::Animators},
    {FramePhase::Render, FrameHook::Render},
    // After the step's objects are freed: the sound of the step is complete.
    {FramePhase::EndOfStep, FrameHook::Audio},
};
}  // namespace

void Engine::RunHooks(FramePhase phase) {
    for (const HookPlace& place : kHookOrder) {
        if (place.phase != phase) continue;
        // A hook may make a service that sets another hook, so call a copy.
        if (const std::function<void()> hook = hooks_[static_cast<size_t>(place.hook)]) hook();
    }
}

// One step, in order. Later steps rely on earlier ones: Update sees this step's touches and
// physics contacts, LateUpdate sees where Update and the tweens left things, and objects
// destroyed anywhere in the step are freed last, once nobody in it can reach them.
void Engine::RunStep(float unscaledDt, bool lastOfFrame) {
    Clock& c = clock_;
    ++c.stepCount;
    c.unscaledDeltaTime = unscaledDt;
    c.deltaTime = unscaledDt * c.timeScale;
    c.unscaledTime += unscaledDt;
    c.time += c.deltaTime;
    MergeNewComponents();

    // 1. Platform events and touches.
    RunHooks(FramePhase::Input);

    // 2. Fixed steps: FixedUpdate, then the physics step and its trigger callbacks.
    fixedAccumulator_ += c.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ >= c.fixedDeltaTime - 1e-7 && steps < c.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        ++steps;
        RunStarts();
        c.inFixedStep = true;
        RunHook(fixedUpdating_, "FixedUpdate", [](Component& x) { x.FixedUpdate(); });
        RunHooks(FramePhase::FixedStep);
        c.inFixedStep = false;
        MergeNewComponents();
    }
    if (steps == c.maxFixedStepsPerFrame)
        fixedAccumulator_ = std::min<double>(fixedAccumulator_, c.fixedDeltaTime);

    // 3. Start for new components, then Update.
    RunStarts();
    RunHook(updating_, "Update", [](Component& x) { x.Update(); });

    // 4. Routines, then delayed calls that are due.
    scheduler_.Tick(c.stepCount, c.time, c.unscaledTime);
    RunInvokes();
    RunHooks(FramePhase::AfterRoutines);

    // 5. Tweens and animation.
    RunHooks(FramePhase::Animation);

    // 6. LateUpdate.
    MergeNewComponents();
    RunHook(lateUpdating_, "LateUpdate", [](Component& x) { x.LateUpdate(); });

    // 7. Render (nothing headless), once per frame.
    if (lastOfFrame || quitRequested_) RunHooks(FramePhase::Render);

    // 8. End of step: destroyed objects are freed, finished scene loads and unloads applied.
    FlushDestroyed();
    scenes_->EndOfFrame();
    FlushDestroyed();
    RunHooks(FramePhase::EndOfStep);
    scenes_->CompactScenes();
    Compact();
}

template <typename Hook>
void Engine::RunHook(HookList& list, const char* name, Hook hook) {
    // Components added meanwhile wait for the next merge, so the list does not change here.
    for (const OrderRun& run : list) {
        const size_t count = run.entries.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry e = run.entries[i];
            if (!e.component || Object::Resolve(e.id) != e.component) continue;
            Component& c = *e.component;
            if (!c.started_ || !c.isActiveAndEnabled()) continue;
            Call(c, name, [&] { hook(c); });
        }
    }
}

void Engine::Append(HookList& list, const Entry& e) {
    const int order = e.component->updateOrder_;
    auto run = std::lower_bound(list.begin(), list.end(), order,
                                [](const OrderRun& r, int o) { return r.order < o; });
    if (run == list.end() || run->order != order) run = list.insert(run, OrderRun{order, {}});
    run->entries.push_back(e);
}

void Engine::RunStarts() {
    // Those made by a Start below wait for the next call, as they would in one list.
    for (const Entry& e : newStarters_)
        if (Object::Resolve(e.id) == e.component) Append(starting_, e);
    newStarters_.clear();
    for (OrderRun& run : starting_) {
        for (const Entry& e : run.entries) {
            if (Object::Resolve(e.id) != e.component) continue;
            Component& c = *e.component;
            if (c.started_ || !c.isActiveAndEnabled()) continue;
            c.started_ = true;
            Call(c, "Start", [&] { c.Start(); });
        }
        std::erase_if(run.entries, [](const Entry& e) {
            return Object::Resolve(e.id) != e.component || e.component->started_;
        });
    }
}

void Engine::MergeNewComponents() {
    if (added_.empty()) return;
    // Newer than everything already listed, so appending keeps each run in creation order.
    auto merge = [&](HookList& list, unsigned hook) {
        for (const Entry& e : added_)
            if (Object::Resolve(e.id) == e.component && (e.component->hooks_ & hook)) Append(list, e);
    };
    merge(updating_, kUpdateHook);
    merge(fixedUpdating_, kFixedUpdateHook);
    merge(lateUpdating_, kLateUpdateHook);
    added_.clear();
}

void Engine::Compact() {
    if (!dirtyEntries_) return;
    dirtyEntries_ = false;
    auto dead = [](const Entry& e) { return Object::Resolve(e.id) != e.component; };
    for (auto* list : {&all_, &added_, &newStarters_}) std::erase_if(*list, dead);
    for (auto* list : {&starting_, &updating_, &fixedUpdating_, &lateUpdating_})
        for (OrderRun& run : *list) std::erase_if(run.entries, dead);
}

void Engine::Register(Component& c) {
    const Entry e{c.id(), &c};
    all_.push_back(e);
    if (dynamic_cast<Transform*>(&c)) return;
    newStarters_.push_back(e);
    added_.push_back(e);
    if (constructing()) constructed_.push_back({c.id(), c.updateOrder_});
}

void Engine::Unregister(Component& c) {
    (void)c;
    dirtyEntries_ = true;
}

void Engine::BeginConstruction() {
    ++constructionDepth_;
}

void Engine::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    // Wake by update order, then in creation order, so that what a type's Update reads from
    // another has also woken first; a woken component may create (and wake) more objects.
    std::vector<Constructed> woken;
    woken.swap(constructed_);
    const auto byOrder = [](const Constructed& a, const Constructed& b) { return a.order < b.order; };
    if (!std::is_sorted(woken.begin(), woken.end(), byOrder))
        std::stable_sort(woken.begin(), woken.end(), byOrder);
    for (const Constructed& built : woken)
        if (auto* c = dynamic_cast<Component*>(Object::Resolve(built.id))) Activate(*c);
}

void Engine::Activate(Component& c) {
    if (constructing() || c.destroying() || !c.gameObject_ || !c.gameObject().activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        const ObjectId id = c.id();
        Call(c, "Awake", [&] { c.Awake(); });
        // Awake may have freed its own object at once (a second single-instance holder does).
        if (Object::Resolve(id) != &c) return;
    }
    if (c.live_ || !c.isActiveAndEnabled()) return;
    c.live_ = true;
    Call(c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::Deactivate(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    scheduler_.AbortOwnedBy(c.id());
    Call(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::QueueDestroy(Object& object) {
    destroyQueue_.push_back(object.id());
}

void Engine::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until the queue stays empty.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue_);
        for (ObjectId id : batch) {
            Object* object = Object::Resolve(id);
            if (!object) continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                go->DestroyNow();
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                DestroyComponentNow(*c);
            }
        }
    }
}

void Engine::DestroyComponentNow(Component& c) {
    c.markDestroying();
    Deactivate(c);
    if (c.awoken_) Call(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.gameObject().RemoveComponent(c);
}

void Engine::Quit() {
    quitRequested_ = true;
    if (quitNotified_) return;
    quitNotified_ = true;
    std::vector<Entry> everyone = all_;
    for (const Entry& e : everyone)
        if (Object::Resolve(e.id) == e.component && e.component->awoken_)
            Call(*e.component, "OnApplicationQuit", [&] { e.component->OnApplicationQuit(); });
}

void Engine::Fail(std::string reason) {
    if (failure_.empty()) failure_ = std::move(reason);
    Quit();
}

void Engine::AddInvoke(Component& target, std::string name, std::function<void()> call, float delay) {
    invokes_.emplace(InvokeOrder{clock_.time + std::max(0.0f, delay), nextSequence_++},
                     Invocation{target.id(), std::move(name), std::move(call)});
}

void Engine::CancelInvokes(ObjectId target, std::string_view name, bool all) {
    std::erase_if(invokes_, [&](const auto& entry) {
        const Invocation& i = entry.second;
        return i.target == target && (all || i.name == name);
    });
}

bool Engine::HasInvoke(ObjectId target, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto& entry) {
        return entry.second.target == target && entry.second.name == name;
    });
}

void Engine::RunInvokes() {
    // Earliest due first; calls scheduled while running wait for the next frame.
    // A call may schedule or cancel others: the walk goes on from the one it ran, and what it
    // schedules sorts after it.
    const uint64_t limit = nextSequence_;
    auto next = invokes_.begin();
    while (next != invokes_.end() && next->first.due <= clock_.time + 1e-9) {
        if (next->first.sequence >= limit) {
            ++next;
            continue;
        }
        const InvokeOrder ran = next->first;
        Invocation call = std::move(next->second);
        invokes_.erase(next);
        if (auto* c = dynamic_cast<Component*>(Object::Resolve(call.target)))
            Call(*c, call.name.empty() ? "Invoke" : call.name.c_str(), [&] { call.call(); });
        next = invokes_.upper_bound(ran);
    }
}

void Destroy(Object* object) {
    if (object) Destroy(*object);
}

void Destroy(Object& object) {
    if (object.destroying()) return;
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        go->MarkDestroyingTree();
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c))
            throw std::logic_error("a Transform cannot be destroyed; destroy its GameObject");
        c->markDestroying();
        Engine::current().Deactivate(*c);
    }
    Engine::current().QueueDestroy(object);
}

void DestroyImmediate(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        if (!go->destroying()) go->MarkDestroyingTree();
        go->DestroyNow();
        return;
    }
    if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c))
            throw std::logic_error("a Transform cannot be destroyed; destroy its GameObject");
        Engine::current().DestroyComponentNow(*c);
    }
}

}  // namespace engine
