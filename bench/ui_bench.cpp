// Widget layer costs per frame on a menu-sized tree: 5 fading panels of 10 buttons, each with an
// image and a label (105 graphics). Layout and hit tests should stay far below a millisecond.
// Also the start-up's drawing of the interface's pictures.

#include <benchmark/benchmark.h>

#include "bench/workloads/widget_menu.h"
#include "content/ui/ui_art.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/touch_input.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine::ui;

void BM_HitTest50Widgets(benchmark::State& state) {
    engine::Engine engine;
    workloads::BuildWidgetMenu();
    engine.RunFrame(1.0f / 60);
    const engine::Vec2 fingers[] = {{100, 100}, {540, 960}, {1000, 1800}, {20, 1900}};
    for (auto _ : state)
        for (engine::Vec2 f : fingers)
            benchmark::DoNotOptimize(engine::Engine::current().service<UI>().Raycast(f));
}
BENCHMARK(BM_HitTest50Widgets)->Unit(benchmark::kMicrosecond);

void BM_LayoutAndDrawList50Widgets(benchmark::State& state) {
    engine::Engine engine;
    workloads::BuildWidgetMenu();
    engine.RunFrame(1.0f / 60);
    DrawList list;
    for (auto _ : state) {
        list.clear();
        engine::Engine::current().service<UI>().BuildDrawList(list);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["commands"] = static_cast<double>(list.size());
}
BENCHMARK(BM_LayoutAndDrawList50Widgets)->Unit(benchmark::kMicrosecond);

// A whole frame with a finger held on a button: routing, layout, and painting every image and
// label (text laid out with the font) into the renderer's batch on the null surface.
void BM_FrameWithHeldFinger(benchmark::State& state) {
    engine::Engine engine;
    workloads::BuildWidgetMenu();
    engine::Touch down;
    down.position = {540, 960};
    engine::Engine::current().service<engine::TouchInput>().Inject(down);
    engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    benchmark::DoNotOptimize(engine::Engine::current().service<UI>().IsPointerOverWidget(0));
}
BENCHMARK(BM_FrameWithHeldFinger)->Unit(benchmark::kMicrosecond);

// What the first scene pays once per process for the interface's pictures (the hand, the speaker,
// the rounded boxes...).
void BM_DrawTheInterfacesPictures(benchmark::State& state) {
    for (auto _ : state) {
        const content::ui::UiArt art = content::ui::UiArt::Draw();
        for (const engine::ui::Sprite* picture :
             {&art.rounded, &art.disc, &art.tick, &art.arrowTwoWays, &art.person, &art.touchUp, &art.handUp,
              &art.handPressing, &art.speaker, &art.speakerOff})
            benchmark::DoNotOptimize(static_cast<const engine::Texture2D&>(*picture->texture).pixels());
    }
}
BENCHMARK(BM_DrawTheInterfacesPictures)->Unit(benchmark::kMillisecond);

}  // namespace
