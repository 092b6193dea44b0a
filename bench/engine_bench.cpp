// Core engine costs per frame: updating components, resuming routines, making and freeing
// templated objects. Each aims under 1 ms per frame on one core.

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += engine::Time::deltaTime(); }
};

void BM_Update10kComponents(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("spinner").AddComponent<Spinner>();
    engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
}
BENCHMARK(BM_Update10kComponents)->Unit(benchmark::kMillisecond);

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
    for (int i = 0; i < 1000; ++i) owner.StartRoutine(Ticker(&counter));
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Resume1000Routines)->Unit(benchmark::kMillisecond);

void BM_InstantiateAndDestroy1000(benchmark::State& state) {
    engine::Engine engine;
    engine::Templates::Register("bench-body", [](engine::GameObject& root) {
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
    engine::TweenManager& tweens = engine::TweenManager::Current();
    for (auto _ : state) tweens.Update(1.0f / 60, 1.0f / 60);
    state.counters["tweens"] = double(tweens.activeCount());
}
BENCHMARK(BM_Advance1000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
