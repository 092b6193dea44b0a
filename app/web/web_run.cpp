// The game in a browser: the page starts main() with the options its address gave (see
// web/index.html), and this runs the same session as ./play does, driven by animation frames.
// What the page is told goes on window.hopline: the first menu frame, the game's phase, the
// frames run, the buttons shown, the runner's loop, writes that wait unstored, the language and
// its texts, the end of the run and its exit code, so that tests wait on conditions rather than
// on time.

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/frame_loop.h"
#include "app/run.h"
#include "app/session.h"
#include "content/bot.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/web/web_audio_backend.h"
#include "engine/platform/web/web_canvas.h"
#include "engine/platform/web/web_platform.h"
#include "engine/render/adaptive_resolution.h"
#include "engine/render/renderer.h"
#include "game/core/events_manager.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/menu_director.h"
#include "game/runner/player_manager.h"
#include "game/ui/panel_menu.h"
#include "game/ui/texts.h"

namespace app {

namespace {

// With a fixed frame time, how much of each animation frame goes to frames that are not drawn.
constexpr double kFixedFramesBudgetMs = 10;

// JavaScript inside, which clang-format would break.
// clang-format off
EM_JS(void, hopline_page_menu_shown, (), {
    if (window.hopline.menuShownMs === undefined) window.hopline.menuShownMs = performance.now();
});
// The frames run, the last animation frame's own time (ms), the game's phase, the loop the
// player's runner is in (-1 before it runs), whether it flies out of the cannon and how far it has
// moved sideways since it left it (to its right is positive), the buttons a finger can press now,
// as [x, y] in CSS pixels from the page's top-left corner, the scale the canvas is drawn at, and
// whether writes wait unstored (what the result cards' notice shows).
EM_JS(void, hopline_page_frames, (int frames, double frameMs, int state, int loop, int flying, float flightX,
                                  const float* buttons, int count, float resolutionScale, int unsaved), {
    window.hopline.frames = frames;
    window.hopline.unsaved = unsaved !== 0;
    window.hopline.frameMs = frameMs;
    window.hopline.resolutionScale = resolutionScale;
    window.hopline.state = ["Menu", "Game", "GameOver", "EndPhase", "EndMultiplier"][state];
    window.hopline.loop = loop;
    window.hopline.flying = flying !== 0;
    window.hopline.flightX = flightX;
    window.hopline.buttons = [];
    for (let i = 0; i < count; i++)
        window.hopline.buttons.push([HEAPF32[(buttons >> 2) + 2 * i], HEAPF32[(buttons >> 2) + 2 * i + 1]]);
});
// While the canvas has no WebGL context the page says, in its own HTML, that the game waits.
EM_JS(void, hopline_page_context, (int lost), {
    window.hopline.contextLost = !!lost;
    if (window.hoplineContextLost) window.hoplineContextLost(!!lost);
});
EM_JS(void, hopline_page_running, (), {
    window.hopline.phase = "running";
});
// After the lines printed before it, which may wait for the durable copy (web/index.html).
EM_JS(void, hopline_page_ended, (int code, const char* why), {
    const reason = why ? UTF8ToString(why) : "";
    const ended = () => {
        window.hopline.exitCode = code;
        window.hopline.phase = code === 2 ? "failed" : "ended";
        if (reason) window.hopline.error = reason;
        if (window.hoplineEnded) window.hoplineEnded(code, reason);
    };
    if (self.hoplineDurable) hoplineDurable.afterCopies(ended);
    else ended();
});
// The page's own messages take their words from here: window.hopline.language and .texts (the
// string table of the language shown, by key) follow every change, and hoplineLanguage(code,
// texts) is called when the page defines it.
EM_JS(void, hopline_page_texts, (const char* code, const char* texts), {
    window.hopline.language = UTF8ToString(code);
    window.hopline.texts = JSON.parse(UTF8ToString(texts));
    if (window.hoplineLanguage) window.hoplineLanguage(window.hopline.language, window.hopline.texts);
});
// clang-format on

void TellPageTexts() {
    const nlohmann::json texts(game::Texts::CurrentTable());
    hopline_page_texts(game::Texts::Current().c_str(), texts.dump().c_str());
}

// What only a desktop run can do; the page refuses these as the command line refuses a bad option.
void RefuseDesktopOnly(const Options& o) {
    const auto refuse = [](bool given, const char* option) {
        if (given) throw UsageError(fmt::format("{} is not available in a browser", option));
    };
    refuse(o.headless, "--headless");
    refuse(!o.dataDir.empty(), "--data-dir");
    refuse(!o.inputFile.empty(), "--input");
    refuse(!o.recordInput.empty(), "--record-input");
    refuse(!o.screenshot.empty(), "--screenshot");
    refuse(!o.recordDir.empty(), "--record");
    refuse(!o.device.empty(), "--device");
    refuse(o.safeArea.has_value(), "--safe-area");
    refuse(!o.audioOut.empty(), "--audio-out");
}

const game::PlayerManager* PlayersRunner() {
    const game::GameDirector* director = game::GameDirector::instance.get();
    return director && !director->players.empty() ? director->players[0].get() : nullptr;
}

int RunnerLoop() {
    const game::PlayerManager* runner = PlayersRunner();
    return runner && runner->walkedDistance > 0 ? game::PlayerManager::GetLoop(runner->walkedDistance) : -1;
}

// Out of the cannon, steered sideways by the finger until the level ends.
bool RunnerFlies() {
    const game::PlayerManager* runner = PlayersRunner();
    return runner && runner->statePlayer == game::StatePlayer::EndGame &&
           game::GameManager::CurrentGameState() == game::GameState::EndPhase;
}

// What a finger acts on: the phase, the runner's loop and what it does (hopping, in the cannon,
// flying). A change of any of them ends a run of undrawn frames, so the page sees each.
struct RunnerStage {
    game::GameState state;
    int loop;
    game::StatePlayer runner;

    static RunnerStage Now() {
        const game::PlayerManager* r = PlayersRunner();
        return {game::GameManager::CurrentGameState(), RunnerLoop(),
                r ? r->statePlayer : game::StatePlayer::Waiting};
    }
    bool operator==(const RunnerStage&) const = default;
};

bool MenuShown() {
    const game::MenuDirector* menu = game::MenuDirector::instance.get();
    return menu && menu->panelMenu && menu->panelMenu->gameObject().activeInHierarchy();
}

class BrowserSession {
  public:
    explicit BrowserSession(Options o) : options_(std::move(o)) {
        engine::Engine::current().service<engine::OpenStore>().Open(engine::KeyValueStore::DefaultDataDir());
        engine::Engine::current().service<engine::Analytics>().Open(engine::KeyValueStore::DefaultDataDir());
        canvas_ = std::make_shared<engine::WebCanvas>();
        platform_.emplace(engine_, *canvas_);
        engine_.service<engine::Renderer>().SetSurface(canvas_);
        // Before the game starts, which makes its sounds only when they can be heard.
        engine_.service<engine::Audio>().SetBackend(engine::WebAudioBackend::Open());
        StartGame(options_);
        TellPageTexts();
        game::EventsManager::OnChangeLanguage().Subscribe(game::EventsManager::ActionEvent(TellPageTexts));
        loop_.emplace(engine_, options_);
    }

    // One animation frame; false once the run is over.
    bool Frame() {
        platform_->WatchContext();
        if (platform_->contextLost() != contextLost_) {
            contextLost_ = !contextLost_;
            hopline_page_context(contextLost_ ? 1 : 0);
        }
        if (platform_->paused()) return true;
        const double now = emscripten_get_now();
        float dt = static_cast<float>((now - last_) / 1000.0);
        // The first frame, and the first after a pause, have no real frame time.
        if (last_ < 0 || platform_->TakeResumed()) {
            dt = 1.0f / 60.0f;
            resolution_.Restart();
        } else {
            canvas_->SetResolutionScale(resolution_.Frame(now, now - last_));
        }
        last_ = now;
        platform_->PollEvents();
        const bool going = options_.dt ? FixedFrames(*options_.dt, now + kFixedFramesBudgetMs) : Step(dt);
        FollowFlight();
        TellPage(emscripten_get_now() - now);
        return going;
    }

    // The quit path; the exit code: 1 when progress could not be stored, as on the desktop.
    int Quit() {
        engine_.Quit();
        const int code = SaveLastTime(engine::Engine::current().service<engine::OpenStore>().store());
        return FailureOfRun(engine_) ? 2 : code;
    }

  private:
    void TellPage(double frameMs) const {
        std::vector<float> buttons;
        const auto scale = static_cast<float>(canvas_->pixelsPerCssPixel());
        for (const engine::Vec2 at : content::ShownButtons()) {
            buttons.push_back(at.x / scale);
            buttons.push_back((static_cast<float>(canvas_->size().y) - at.y) / scale);
        }
        hopline_page_frames(
            static_cast<int>(loop_->frames()), frameMs,
            static_cast<int>(game::GameManager::CurrentGameState()), RunnerLoop(), RunnerFlies() ? 1 : 0,
            flightX_, buttons.data(), static_cast<int>(buttons.size() / 2), canvas_->resolutionScale(),
            engine::Engine::current().service<engine::OpenStore>().store().unsavedKeys().empty() ? 0 : 1);
    }

    // How far the runner has moved sideways since it was first seen flying; kept once the level
    // ends, until the next one's run.
    void FollowFlight() {
        const game::PlayerManager* runner = PlayersRunner();
        if (!RunnerFlies()) {
            if (game::GameManager::CurrentGameState() != game::GameState::GameOver) cannonMouth_.reset();
            if (!cannonMouth_) flightX_ = 0;
            return;
        }
        const engine::Vec3 at = runner->transform().position();
        if (!cannonMouth_) cannonMouth_ = at;
        flightX_ = glm::dot(at - *cannonMouth_, runner->transform().right());
    }

    bool Step(float dt) {
        if (!loop_->Step(dt)) return false;
        if (MenuShown()) hopline_page_menu_shown();
        return true;
    }

    // A fixed frame time is the game's own clock, not the display's: as many frames as fit in the
    // budget run undrawn, then one is drawn. The frames are the same, so the levels are too. A new
    // stage of the runner ends the undrawn run early: a finger acts on one loop's hop during the
    // loop before, so a player (or a page's script) must see every loop to time a hold. The flight
    // is all drawn, one frame per animation frame: it lasts a few seconds, and a finger steering it
    // must see where it goes.
    bool FixedFrames(float dt, double until) {
        auto& renderer = engine_.service<engine::Renderer>();
        renderer.SetDrawing(false);
        bool going = true;
        const RunnerStage stage = RunnerStage::Now();
        while (going && !RunnerFlies() && emscripten_get_now() < until && RunnerStage::Now() == stage)
            going = Step(dt);
        renderer.SetDrawing(true);
        return going && Step(dt);
    }

    Options options_;
    engine::Engine engine_;
    std::shared_ptr<engine::WebCanvas> canvas_;
    std::optional<engine::WebPlatform> platform_;
    std::optional<FrameLoop> loop_;
    double last_ = -1;
    // The canvas's pixels follow the frames' spacing, never the game's state: lines stay equal.
    engine::AdaptiveResolution resolution_;
    bool contextLost_ = false;                 // as the page was last told
    std::optional<engine::Vec3> cannonMouth_;  // where the runner was first seen flying
    float flightX_ = 0;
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
        End(session->Quit(), "");
    } catch (const std::exception& e) {
        End(2, e.what());  // as the desktop's run ends on an error it did not expect
    }
}

}  // namespace

// Another tab of the page plays now: this one's game stops where it is, writing nothing more.
extern "C" EMSCRIPTEN_KEEPALIVE void hopline_page_yield() {
    if (!session) return;
    emscripten_cancel_main_loop();
    session.reset();
}

int Run(Options o) {
    engine::Log::SetVerbose(o.verbose);
    engine::Random::Seed(o.seed);
    try {
        RefuseDesktopOnly(o);
        session = std::make_unique<BrowserSession>(std::move(o));
    } catch (const std::exception& e) {
        // Refused before the game began: the page says it did not start, from main()'s code. Told
        // as an end too, the page's later "stopped" could replace that message.
        fmt::print(stderr, "play: {}\n", e.what());
        return 2;
    }
    // Driven by the browser's animation frames from here on; main() returns at once.
    emscripten_set_main_loop(AnimationFrame, 0, false);
    hopline_page_running();
    return 0;
}

}  // namespace app
