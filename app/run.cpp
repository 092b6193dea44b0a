#include "app/run.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "content/bot.h"
#include "content/game_content.h"
#include "content/headless_session.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/platform/analytics.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/screen.h"
#include "engine/platform/touch_input.h"
#include "engine/platform/window.h"
#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"
#include "game/runner/player_manager.h"
#include "game/ui/device_presets.h"

namespace app {

namespace {

// Screenshots: one at --screenshot-frame, and every --record-every frames into --record.
class FrameCapture {
  public:
    explicit FrameCapture(const Options& o) : options_(o) {
        if (!o.recordDir.empty()) std::filesystem::create_directories(o.recordDir);
    }
    bool wanted() const { return !options_.screenshot.empty() || !options_.recordDir.empty(); }
    // Before frame `frame` (1-based) runs.
    void BeforeFrame(long frame) const {
        if (!options_.screenshot.empty() && frame == options_.screenshotFrame)
            engine::Renderer::RequestScreenshot(options_.screenshot);
        if (!options_.recordDir.empty() && frame % options_.recordEvery == 0)
            engine::Renderer::RequestScreenshot(
                fmt::format("{}/frame_{:06d}.png", options_.recordDir, frame));
    }

  private:
    const Options& options_;
};

// Runs frames until the bound of the options is reached or the platform asks to stop.
class Loop {
  public:
    Loop(engine::Engine& engine, const Options& o) : engine_(engine), options_(o), capture_(o) {}

    void Run(const std::function<bool()>& keepGoing, const std::function<float()>& frameTime) {
        content::LevelTracker tracker;
        std::optional<content::Bot> bot;
        if (options_.autoplay) bot.emplace(options_.careless);
        int levels = 0;
        for (long frame = 1; keepGoing() && !engine_.quitRequested(); ++frame) {
            if (options_.frames && frame > *options_.frames) break;
            capture_.BeforeFrame(frame);
            if (bot) bot->Step();
            engine_.RunFrame(frameTime());
            if (auto result = tracker.AfterFrame()) {
                fmt::print("{}\n", result->Line());
                std::fflush(stdout);
                if (options_.levels && ++levels >= *options_.levels) break;
            }
        }
    }

  private:
    engine::Engine& engine_;
    const Options& options_;
    FrameCapture capture_;
};

std::shared_ptr<engine::Window> OpenWindow(const Options& o, std::string& why) {
    // Without a display server SDL may still "open" a window on a driver that shows nothing.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        why = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    try {
        engine::WindowOptions w;
        w.width = o.width;
        w.height = o.height;
        return engine::Window::Open(w);
    } catch (const std::exception& e) {
        why = e.what();
        return nullptr;
    }
}

// --device pretends to be a phone: headless at its exact resolution, in a window at the
// window's height with the phone's shape; its unsafe strips scale with it. --safe-area wins.
void ChooseDevice(Options& o) {
    if (o.device.empty()) return;
    const game::DevicePreset& d = game::FindDevicePreset(o.device);
    const float scale = o.headless ? 1.0f : static_cast<float>(o.height) / static_cast<float>(d.height);
    o.width = static_cast<int>(std::lround(d.width * scale));
    o.height = static_cast<int>(std::lround(d.height * scale));
    if (!o.safeArea)
        o.safeArea = {d.insetTop * scale, d.insetBottom * scale, d.insetLeft * scale, d.insetRight * scale};
}

void SetUpScreen(const Options& o) {
    engine::Screen::SetSize(o.width, o.height);
    if (o.safeArea) {
        const auto& a = *o.safeArea;
        engine::Screen::SetSafeAreaInsets(a[0], a[1], a[2], a[3]);
    }
}

int Play(Options& o) {
    // Everything the run keeps (the store, the screen, the scenes) belongs to the Engine and goes
    // with it, objects first.
    engine::Engine engine;
    const std::filesystem::path dataDir =
        o.dataDir.empty() ? engine::KeyValueStore::DefaultDataDir() : std::filesystem::path(o.dataDir);
    engine::KeyValueStore::Open(dataDir);
    engine::Analytics::Open(dataDir);

    ChooseDevice(o);
    std::shared_ptr<engine::Window> window;
    if (!o.headless) {
        std::string why;
        window = OpenWindow(o, why);
        if (!window) {
            // Without any display, ./play still shows the game working.
            fmt::print(stderr,
                       "play: no window could be opened ({}); playing three levels headless with the bot\n",
                       why);
            o.headless = o.autoplay = true;
            if (!o.levels) o.levels = 3;
        }
    }
    if (o.headless && !o.frames && !o.levels) o.frames = 600;

    SetUpScreen(o);
    auto& renderer = engine.service<engine::Renderer>();
    if (window) {
        renderer.SetSurface(window);
    } else if (!o.screenshot.empty() || !o.recordDir.empty()) {
        renderer.SetSurface(engine::CreateOffscreenSurface(o.width, o.height));
    } else {
        renderer.SetDrawing(false);  // headless without pictures: the scene's look costs nothing
    }
    if (!o.inputFile.empty())
        engine.service<engine::TouchInput>().Play(engine::TouchScript::Load(o.inputFile));

    if (o.trace == "hops")
        game::PlayerManager::TraceHops([](const std::string& line) { fmt::print("{}\n", line); });
    content::RegisterGameContent();
    engine::SceneManager::LoadScene(o.scene);

    Loop loop(engine, o);
    if (window) {
        engine::DesktopPlatform platform(engine, window);
        auto last = std::chrono::steady_clock::now();
        loop.Run([&] { return platform.PollEvents(); },
                 [&] {
                     const auto now = std::chrono::steady_clock::now();
                     const float real = std::chrono::duration<float>(now - last).count();
                     last = now;
                     return o.dt.value_or(real);
                 });
    } else {
        const float dt = o.dt.value_or(1.0f / 60.0f);
        loop.Run([] { return true; }, [dt] { return dt; });
    }
    engine.Quit();
    engine::KeyValueStore::Current().Save();
    return 0;
}

}  // namespace

int Run(Options o) {
    engine::Log::SetVerbose(o.verbose);
    engine::Random::Seed(o.seed);
    try {
        return Play(o);
    } catch (const std::exception& e) {
        // Unreadable assets, a bad input script, a missing scene: one line, exit code 2.
        fmt::print(stderr, "play: {}\n", e.what());
        return 2;
    }
}

}  // namespace app
