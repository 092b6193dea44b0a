// The game in a browser: the page starts main() with the options its address gave (see
// web/index.html), and this runs the same session as ./play does, one frame per animation frame.
// What the page is told goes on window.hopline: the first menu frame, the end of the run and its
// exit code, so that tests wait on conditions rather than on time.

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <exception>
#include <memory>
#include <optional>

#include "app/web/frame_loop.h"
#include "app/run.h"
#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/web/web_canvas.h"
#include "engine/platform/web/web_platform.h"
#include "engine/render/renderer.h"
#include "game/core/menu_director.h"
#include "game/runner/player_manager.h"
#include "game/ui/panel_menu.h"

namespace app {

namespace {

EM_JS(void, hopline_page_menu_shown, (), {
    if (window.hopline.menuShownMs === undefined) window.hopline.menuShownMs = performance.now();
});
EM_JS(void, hopline_page_running, (), {
    window.hopline.phase = "running";
});
EM_JS(void, hopline_page_ended, (int code, const char* why), {
    window.hopline.exitCode = code;
    window.hopline.phase = code === 0 ? "ended" : "failed";
    if (why) window.hopline.error = UTF8ToString(why);
    if (window.hoplineEnded) window.hoplineEnded(code, why ? UTF8ToString(why) : "");
});

// What only a desktop run can do; the page refuses these as the command line refuses a bad option.
void RefuseDesktopOnly(const Options& o) {
    const auto refuse = [](bool given, const char* option) {
        if (given) throw UsageError(fmt::format("{} is not available in a browser", option));
    };
    refuse(o.headless, "--headless");
    refuse(!o.dataDir.empty(), "--data-dir");
    refuse(!o.inputFile.empty(), "--input");
    refuse(!o.screenshot.empty(), "--screenshot");
    refuse(!o.recordDir.empty(), "--record");
    refuse(!o.device.empty(), "--device");
    refuse(o.safeArea.has_value(), "--safe-area");
}

bool MenuShown() {
    const game::MenuDirector* menu = game::MenuDirector::instance.get();
    return menu && menu->panelMenu && menu->panelMenu->gameObject().activeInHierarchy();
}

class BrowserSession {
  public:
    explicit BrowserSession(Options o) : options_(std::move(o)) {
        engine::KeyValueStore::Open(engine::KeyValueStore::DefaultDataDir());
        engine::Analytics::Open(engine::KeyValueStore::DefaultDataDir());
        canvas_ = std::make_shared<engine::WebCanvas>();
        platform_.emplace(engine_, *canvas_);
        engine_.service<engine::Renderer>().SetSurface(canvas_);
        if (options_.trace == "hops")
            game::PlayerManager::TraceHops([](const std::string& line) { fmt::print("{}\n", line); });
        content::RegisterGameContent();
        engine::SceneManager::LoadScene(options_.scene);
        loop_.emplace(engine_, options_);
    }

    // One animation frame; false once the run is over.
    bool Frame() {
        if (platform_->paused()) return true;
        const double now = emscripten_get_now();
        float dt = static_cast<float>((now - last_) / 1000.0);
        // The first frame, and the first after the page was hidden, have no real frame time.
        if (last_ < 0 || platform_->TakeResumed()) dt = 1.0f / 60.0f;
        last_ = now;
        if (!platform_->PollEvents() || !loop_->Step(options_.dt.value_or(dt))) return false;
        if (MenuShown()) hopline_page_menu_shown();
        return true;
    }

    void Quit() {
        engine_.Quit();
        engine::KeyValueStore::Current().Save();
    }

  private:
    Options options_;
    engine::Engine engine_;
    std::shared_ptr<engine::WebCanvas> canvas_;
    std::optional<engine::WebPlatform> platform_;
    std::optional<FrameLoop> loop_;
    double last_ = -1;
};

std::unique_ptr<BrowserSession> session;

void End(int code, const std::string& why) {
    emscripten_cancel_main_loop();
    if (!why.empty()) fmt::print(stderr, "play: {}\n", why);
    hopline_page_ended(code, why.empty() ? nullptr : why.c_str());
}

void AnimationFrame() {
    try {
        if (session->Frame()) return;
        session->Quit();
        End(0, "");
    } catch (const std::exception& e) {
        End(2, e.what());  // as the desktop's run ends on an error it did not expect
    }
}

}  // namespace

int Run(Options o) {
    engine::Log::SetVerbose(o.verbose);
    engine::Random::Seed(o.seed);
    try {
        RefuseDesktopOnly(o);
        session = std::make_unique<BrowserSession>(std::move(o));
    } catch (const std::exception& e) {
        End(2, e.what());
        return 2;
    }
    // Driven by the browser's animation frames from here on; main() returns at once.
    emscripten_set_main_loop(AnimationFrame, 0, false);
    hopline_page_running();
    return 0;
}

}  // namespace app
