// Pictures of every screen for reviewing the interface's layout: the splash, the menu, the
// loading curtain, the countdown, the win and lose cards. Offscreen GL, no window needed.
//
//   build/bench/screen_shots OUT_DIR [WIDTH HEIGHT]    (540 x 960 unless told)

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/game_content.h"
#include "content/ui/button_taps.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/screen.h"
#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"
#include "game/core/game_director.h"
#include "game/core/menu_director.h"
#include "game/ui/panel_menu.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Steps whole frames until the engine's own clock has moved on by the given time, so waits count
// game time and can run slightly over. Zero or less runs no frame.
void RunFor(engine::Engine& engine, float seconds) {
    const double until = engine.clock().time + seconds;
    while (engine.clock().time < until) engine.RunFrame(kDt);
}

void Shoot(engine::Engine& engine, const std::filesystem::path& file) {
    // The request must come before the frame, which is the one it captures. Each shot therefore
    // also moves the game on by a frame.
    engine::Engine::current().service<engine::Renderer>().RequestScreenshot(file.string());
    engine.RunFrame(kDt);
    fmt::print("{}\n", file.string());
}

}  // namespace

int main(int argc, char** argv) {
    // Width and height come together or not at all; a width alone ends in the usage line.
    if (argc != 2 && argc != 4) {
        fmt::print(stderr, "usage: {} OUT_DIR [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const int width = argc == 4 ? std::atoi(argv[2]) : 540;
    const int height = argc == 4 ? std::atoi(argv[3]) : 960;
    // Makes OUT_DIR too when it is missing. The store and the analytics open in here before the
    // first scene loads.
    std::filesystem::create_directories(out / "data");
    {
        engine::Engine engine;
        engine::Engine::current().service<engine::OpenStore>().Open(out / "data");
        engine::Engine::current().service<engine::Analytics>().Open(out / "data");
        engine::Engine::current().service<engine::Screen>().SetSize(width, height);
        engine.service<engine::Renderer>().SetSurface(engine::CreateOffscreenSurface(width, height));
        content::RegisterGameContent();
        engine::SceneManager::LoadScene(content::kFirstScene);

        RunFor(engine, 0.4f);
        Shoot(engine, out / "1-splash.png");
        RunFor(engine, 2.0f);
        Shoot(engine, out / "2-menu.png");
        // Starts play by a direct call, without a tap; the short wait then catches the curtain
        // before the countdown.
        game::MenuDirector::instance->panelMenu->Play();
        RunFor(engine, 0.15f);
        Shoot(engine, out / "3-loading.png");
        RunFor(engine, 2.5f);
        Shoot(engine, out / "4-countdown.png");
        // Added before the level ends, so the count is in place for the win card. GameOver leads
        // to that card, LoseGame below to the lose card.
        game::GameDirector::instance->AddCollectable(37);
        game::GameDirector::instance->GameOver();
        RunFor(engine, 2.2f);
        Shoot(engine, out / "5-win.png");
        // Leaves the win card by the first pressable button, if there is one.
        if (const auto buttons = content::ui::PressableButtons(); !buttons.empty())
            content::ui::Tap(*buttons.front(), 1);
        RunFor(engine, 1.0f);
        game::GameDirector::instance->LoseGame();
        RunFor(engine, 1.8f);
        Shoot(engine, out / "6-lose.png");
        engine.Quit();
    }
    return 0;
}
