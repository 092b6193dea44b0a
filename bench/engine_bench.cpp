// Core engine costs per frame: updating components, resuming routines, making and freeing
// templated objects. Each aims under 1 ms per frame on one core.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += engine::Engine::current().clock().stepDeltaTime(); }
};

void BM_Update10kComponents(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("spinner").AddComponent<Spinner>();
    // One frame outside the timed loop, so that first-frame work for the new components is not
    // counted.
    engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
}
BENCHMARK(BM_Update10kComponents)->Unit(benchmark::kMillisecond);

// Never finishes: it adds one each time it is resumed, then waits for the next frame. It keeps
// only the pointer, so the counter must live as long as the routine is being resumed.
engine::Task<> Ticker(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::NextFrame();
    }
}

void BM_Resume1000Routines(benchmark::State& state) {
    engine::Engine engine;
    int counter = 0;
    auto& owner = engine::GameObject::Create("owner").AddComponent<Spinner>();
    // All the routines belong to one component, so the frame's cost is in resuming them and not in
    // walking over many objects.
    for (int i = 0; i < 1000; ++i) owner.StartRoutine(Ticker(&counter));
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Resume1000Routines)->Unit(benchmark::kMillisecond);

void BM_InstantiateAndDestroy1000(benchmark::State& state) {
    engine::Engine engine;
    engine::Engine::current().service<engine::Templates>().Register(
        "bench-body", [](engine::GameObject& root) {
            root.AddComponent<Spinner>();
            engine::GameObject::Create("head", &root.transform());
            engine::GameObject::Create("arm", &root.transform());
        });
    std::vector<engine::GameObject*> made;
    made.reserve(1000);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            made.push_back(&engine::Instantiate("bench-body", {0, 0, float(i)}, engine::kIdentity));
        for (auto* go : made) engine::Destroy(*go);
        made.clear();
        engine.RunFrame(1.0f / 60);
    }
}
BENCHMARK(BM_InstantiateAndDestroy1000)->Unit(benchmark::kMillisecond);

// --- Tweens -------------------------------------------------------------------------------

// 1,000 transforms each moving back and forth for ever: one frame of the tween phase.
void BM_Advance1000Tweens(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        engine::Transform& t = engine::GameObject::Create("mover").transform();
        engine::DOLocalMove(t, {0, 1, float(i)}, 0.5f + i % 7 * 0.1f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::TweenManager& tweens = engine::Engine::current().service<engine::TweenManager>();
    for (auto _ : state) tweens.Update(1.0f / 60, 1.0f / 60);
    state.counters["tweens"] = double(tweens.activeCount());
}
BENCHMARK(BM_Advance1000Tweens)->Unit(benchmark::kMicrosecond);

// --- Animation ----------------------------------------------------------------------------

// 1,000 bodies running with swinging arms and legs, half of them cross-fading into a hop:
// whole frames, so the cost includes the engine's walk over the animators.
void BM_Animate1000Bodies(benchmark::State& state) {
    engine::Engine engine;
    // One controller is shared by all the animators, so its states and bones are set up once.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("jump", engine::AnimatorParameterType::Trigger);
    int limbs[4];
    // Paths from the object that holds the Animator; they must match the names of the children
    // created below.
    const char* names[4] = {"Body/ArmL", "Body/ArmR", "Body/LegL", "Body/LegR"};
    for (int i = 0; i < 4; ++i) limbs[i] = controller->AddBone(names[i]);
    auto swing = [limbs](float amplitude) {
        // Captured by copy because the controller calls this later, when swing's own parameter is
        // gone.
        return [limbs, amplitude](float t, engine::PoseTarget& pose) {
            float a = amplitude * std::sin(t * 6.2831855f);
            // Left and right limbs swing in opposition: at t = 0.25 with amplitude 40, ArmL and
            // LegL are at -40 degrees and ArmR and LegR at 40.
            for (int i = 0; i < 4; ++i) pose.SetLocalEulerAngles(limbs[i], {i % 2 ? a : -a, 0, 0});
        };
    };
    int run = controller->AddState("run", swing(40), 0.6f);
    int hop = controller->AddState("hop", swing(10), 0.4f, false);
    // The trigger can start a hop from any state, and the transition below leads back to the run,
    // so the bodies are ready for the next trigger.
    controller->AddAnyStateTransition(hop, 0.15f).OnTrigger("jump");
    controller->AddTransition(hop, run, 0.15f).AfterExitTime(1);
    std::vector<engine::Animator*> animators;
    for (int b = 0; b < 1000; ++b) {
        engine::GameObject& root = engine::GameObject::Create("body");
        engine::GameObject& body = engine::GameObject::Create("Body", &root.transform());
        for (const char* limb : {"ArmL", "ArmR", "LegL", "LegR"})
            engine::GameObject::Create(limb, &body.transform());
        animators.push_back(&root.AddComponent<engine::Animator>(controller));
    }
    int frame = 0;
    for (auto _ : state) {
        // Every 30th frame, half a second of game time, the 500 animators with an even index are
        // triggered; the others keep running.
        if (++frame % 30 == 0)
            for (size_t i = 0; i < animators.size(); i += 2) animators[i]->SetTrigger("jump");
        engine.RunFrame(1.0f / 60);
    }
}
BENCHMARK(BM_Animate1000Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
