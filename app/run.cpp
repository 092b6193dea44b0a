#include "app/run.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/data_folder.h"
#include "app/destinations.h"
#include "app/stop_signals.h"
#include "content/bot.h"
#include "content/game_content.h"
#include "content/headless_session.h"
#include "engine/audio/audio.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/audio/wav_file_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/platform/analytics.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/keyboard.h"
#include "engine/platform/screen.h"
#include "engine/platform/touch_input.h"
#include "engine/platform/touch_recorder.h"
#include "engine/platform/touch_script.h"
#include "engine/platform/window.h"
#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"
#include "engine/time/frame_pacer.h"
#include "game/runner/player_manager.h"
#include "game/ui/device_presets.h"

namespace app {

namespace {

// Screenshots: one at --screenshot-frame, and every --record-every frames into --record. A
// picture that cannot be written, or one the run ends before, is a failed run.
class FrameCapture {
  public:
    explicit FrameCapture(const Options& o) : options_(o) {}
    // Before frame `frame` (1-based) runs.
    void BeforeFrame(long frame) const {
        if (!options_.screenshot.empty() && frame == options_.screenshotFrame)
            Request("--screenshot", options_.screenshot);
        if (!options_.recordDir.empty() && frame % options_.recordEvery == 0)
            Request("--record", fmt::format("{}/frame_{:06d}.png", options_.recordDir, frame));
    }
    // After the run's last frame: a picture it never came to.
    void AfterRun(long lastFrame) const {
        if (!failure_->empty()) return;
        if (!options_.screenshot.empty() && lastFrame < options_.screenshotFrame)
            *failure_ = fmt::format("--screenshot-frame {}: the run ended at frame {}, so '{}' was not written",
                                    options_.screenshotFrame, lastFrame, options_.screenshot);
        else if (!options_.recordDir.empty() && lastFrame < options_.recordEvery)
            *failure_ = fmt::format("--record-every {}: the run ended at frame {}, so no frame went to '{}'",
                                    options_.recordEvery, lastFrame, options_.recordDir);
    }
    // The first failure, as the line to say; empty when there is none.
    const std::string& failure() const { return *failure_; }

  private:
    void Request(const char* option, std::string path) const {
        // Shared with the renderer, which may hold the request past this object.
        engine::Renderer::RequestScreenshot(std::move(path), [failure = failure_, option](const std::string& why) {
            if (failure->empty()) *failure = fmt::format("{}: {}", option, why);
        });
    }

    const Options& options_;
    std::shared_ptr<std::string> failure_ = std::make_shared<std::string>();
};

// What goes in and out around each frame besides the game's own work: a script's time steps,
// screen sizes and keys, the recording, the pacing of a window that has no vsync.
struct FrameIo {
    const engine::TouchScript* script = nullptr;
    engine::TouchRecorder* recorder = nullptr;
    engine::FramePacer* pacer = nullptr;
    bool windowed = false;
};

// Runs frames until the bound of the options is reached, the platform asks to stop, or a stop
// signal comes.
class Loop {
  public:
    Loop(engine::Engine& engine, const Options& o, FrameIo io)
        : engine_(engine), options_(o), capture_(o), io_(io) {}

    void Run(const std::function<bool()>& keepGoing, const std::function<float()>& frameTime) {
        content::LevelTracker tracker;
        std::optional<content::Bot> bot;
        if (options_.autoplay) bot.emplace(options_.botStyle);
        int levels = 0;
        for (long frame = 1; keepGoing() && !engine_.quitRequested() && !StopSignals::received(); ++frame) {
            if (options_.frames && frame > *options_.frames) break;
            capture_.BeforeFrame(frame);
            float dt = frameTime();
            if (io_.script) dt = FromScript(frame).value_or(dt);
            if (bot) bot->Step();
            engine_.RunFrame(dt);
            lastFrame_ = frame;
            if (!capture_.failure().empty()) break;  // the pictures asked for can no longer be made
            if (io_.recorder)
                io_.recorder->RecordFrame(frame, engine_.clock().unscaledDeltaTime, engine::Screen::width(),
                                          engine::Screen::height(),
                                          engine_.service<engine::TouchInput>().touches(),
                                          engine_.service<engine::Keyboard>());
            if (auto result = tracker.AfterFrame()) {
                fmt::print("{}\n", result->Line());
                std::fflush(stdout);
                if (options_.levels && ++levels >= *options_.levels) break;
            }
            if (io_.pacer) io_.pacer->Pace();
        }
        if (!StopSignals::received()) capture_.AfterRun(lastFrame_);
    }
    long lastFrame() const { return lastFrame_; }
    const std::string& outputFailure() const { return capture_.failure(); }

  private:
    // Posts the script's keys and screen size for `frame`; its time step, if it has one.
    std::optional<float> FromScript(long frame) {
        for (engine::Key key : io_.script->KeysAt(frame)) engine_.service<engine::Keyboard>().Post(key);
        // A window has the size the player gives it; headless, the recorded sizes come back.
        if (auto size = io_.script->ScreenAt(frame); size && !io_.windowed)
            engine::Screen::SetSize(size->width, size->height);
        return io_.script->TimeStepAt(frame);
    }

    engine::Engine& engine_;
    const Options& options_;
    FrameCapture capture_;
    FrameIo io_;
    long lastFrame_ = 0;
};

std::shared_ptr<engine::Window> OpenWindow(const Options& o, std::string& why) {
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

// A recording replays the run it came from: its seed, scene, screen and safe area win over the
// command line, and without a bound of its own the replay ends where the recording did.
void TakeRecordedSession(const engine::TouchScript& script, Options& o) {
    const engine::TouchScript::Session& s = script.session();
    if (s.seed) o.seed = *s.seed;
    if (s.scene) o.scene = *s.scene;
    if (s.safeArea) o.safeArea = std::vector<float>(s.safeArea->begin(), s.safeArea->end());
    if (auto size = script.ScreenAt(1)) {
        o.width = size->width;
        o.height = size->height;
    }
    if (s.end && !o.frames && !o.levels) o.frames = *s.end;
}

void SetUpScreen(const Options& o) {
    engine::Screen::SetSize(o.width, o.height);
    if (o.safeArea) {
        const auto& a = *o.safeArea;
        engine::Screen::SetSafeAreaInsets(a[0], a[1], a[2], a[3]);
    }
}

std::string WhereTheProfileIs(const DataFolder& data) {
    return data.throwAway() ? fmt::format("on a throw-away profile in {}", data.path().string())
                            : fmt::format("on the profile in {}", data.path().string());
}

// The sound goes to --audio-out when given, else to the desktop's device in a window; headless,
// or with no device, it goes nowhere and the game skips making it.
void SetUpAudio(const Options& o, bool windowed) {
    engine::Audio& audio = engine::Audio::Current();
    if (!o.audioOut.empty()) {
        try {
            audio.SetBackend(std::make_unique<engine::WavFileBackend>(o.audioOut));
        } catch (const std::exception& e) {
            throw UsageError(std::string("--audio-out: ") + e.what());
        }
        return;
    }
    if (!windowed) return;
    std::string why;
    if (auto device = engine::SdlAudioBackend::Open(why))
        audio.SetBackend(std::move(device));
    else
        engine::Log::Debug("audio: no sound device ({}); playing silently", why);
}

engine::TouchScript::Session RecordingHeader(const Options& o, const engine::KeyValueStore& store) {
    engine::TouchScript::Session header;
    header.seed = o.seed;
    header.scene = o.scene;
    if (o.safeArea)
        header.safeArea =
            std::array<float, 4>{(*o.safeArea)[0], (*o.safeArea)[1], (*o.safeArea)[2], (*o.safeArea)[3]};
    header.store = store.Entries();
    return header;
}

struct SessionEnd {
    long lastFrame = 0;
    std::string outputFailure;  // a picture that could not be made, as the line to say
};

// Plays the session until its bound, then runs the quit path.
SessionEnd PlaySession(engine::Engine& engine, Options& o, const std::shared_ptr<engine::Window>& window,
                       const engine::TouchScript* script, engine::TouchRecorder* recorder) {
    SetUpScreen(o);
    SetUpAudio(o, window != nullptr);
    auto& renderer = engine.service<engine::Renderer>();
    if (window) {
        renderer.SetSurface(window);
    } else if (!o.screenshot.empty() || !o.recordDir.empty()) {
        renderer.SetSurface(engine::CreateOffscreenSurface(o.width, o.height));
    } else {
        renderer.SetDrawing(false);  // headless without pictures: the scene's look costs nothing
    }
    if (script) engine.service<engine::TouchInput>().Play(*script);

    if (o.trace == "hops")
        game::PlayerManager::TraceHops([](const std::string& line) { fmt::print("{}\n", line); });
    content::RegisterGameContent();
    engine::SceneManager::LoadScene(o.scene);

    FrameIo io{script, recorder, nullptr, window != nullptr};
    SessionEnd end;
    if (window) {
        engine::DesktopPlatform platform(engine, window);
        std::optional<engine::FramePacer> pacer;
        if (!window->vsync()) pacer.emplace(window->refreshRate());
        io.pacer = pacer ? &*pacer : nullptr;
        Loop loop(engine, o, io);
        auto last = std::chrono::steady_clock::now();
        loop.Run([&] { return platform.PollEvents(); },
                 [&] {
                     const auto now = std::chrono::steady_clock::now();
                     const float real = std::chrono::duration<float>(now - last).count();
                     last = now;
                     return o.dt.value_or(real);
                 });
        end = {loop.lastFrame(), loop.outputFailure()};
    } else {
        const float dt = o.dt.value_or(1.0f / 60.0f);
        Loop loop(engine, o, io);
        loop.Run([] { return true; }, [dt] { return dt; });
        end = {loop.lastFrame(), loop.outputFailure()};
        // The file ends as a player would hear the last level end: with the result card's notes.
        if (!o.audioOut.empty() && o.levels && !StopSignals::received())
            engine.RunFrames(static_cast<int>(std::ceil(2.5f / dt)), dt);
    }
    engine.Quit();
    engine::Audio::Current().SetBackend(nullptr);  // completes the --audio-out file
    return end;
}

// What the run could not write, said on stderr: 2 for a picture, 1 for the recording or the
// profile, else 0.
int EndOfRun(engine::KeyValueStore& store, engine::TouchRecorder* recorder, const SessionEnd& end) {
    int code = 0;
    if (!end.outputFailure.empty()) fmt::print(stderr, "play: {}\n", end.outputFailure);
    if (recorder && !recorder->Finish(end.lastFrame)) {
        fmt::print(stderr, "play: --record-input: {} could not be written: {}\n", recorder->file().string(),
                   recorder->error());
        code = 1;
    }
    store.Save();
    if (const auto unsaved = store.unsavedKeys(); !unsaved.empty()) {
        fmt::print(stderr, "play: {} could not be stored in {} ({}); this run's progress is lost\n",
                   fmt::join(unsaved, ", "), store.path().string(), store.lastFailure());
        code = 1;
    }
    return end.outputFailure.empty() ? code : 2;
}

int Play(Options& o) {
    ChooseDevice(o);
    std::optional<engine::TouchScript> script;
    if (!o.inputFile.empty()) {
        script = engine::TouchScript::Load(o.inputFile);
        TakeRecordedSession(*script, o);
    }
    CheckDestinations(o);
    engine::Random::Seed(o.seed);
    // A replay brings its own starting profile: unless told where, it never touches the player's.
    const bool replay = script && script->recorded();
    const std::filesystem::path chosen =
        o.dataDir.empty() ? engine::KeyValueStore::DefaultDataDir() : std::filesystem::path(o.dataDir);
    std::unique_ptr<DataFolder> data;
    // Held before a window opens, so that a second game says so without showing one; a folder
    // that is not there yet is held by nobody.
    std::error_code ec;
    if ((!replay || !o.dataDir.empty()) && std::filesystem::exists(chosen, ec))
        data = DataFolder::Given(chosen);

    std::shared_ptr<engine::Window> window;
    bool noDisplay = false;
    std::string why;
    if (!o.headless) {
        window = OpenWindow(o, why);
        noDisplay = !window;
    }
    if (noDisplay) {
        // Without a display, ./play still shows the game working, on a profile of its own.
        o.headless = true;
        if (!script) {
            o.autoplay = true;
            if (!o.levels) o.levels = 3;
        }
    }
    const bool throwAway = o.dataDir.empty() && (replay || noDisplay);
    if (throwAway) {
        data.reset();
        data = DataFolder::ThrowAway();
    } else if (!data) {
        data = DataFolder::Given(chosen);
    }
    if (noDisplay) {
        const std::string what =
            script ? std::string("the input script")
                   : fmt::format("{} level{} with the bot", *o.levels, *o.levels == 1 ? "" : "s");
        fmt::print(stderr, "play: no window could be opened ({}); playing {} headless, {}\n", why, what,
                   WhereTheProfileIs(*data));
    } else if (throwAway) {
        fmt::print(stderr, "play: replaying {}, {}\n", o.inputFile, WhereTheProfileIs(*data));
    }
    if (o.headless && !o.frames && !o.levels) o.frames = std::max(600L, o.screenshotFrame);

    // The store, the screen, the scenes: everything a run keeps belongs to its Engine, which frees
    // the objects first and closes the store last.
    engine::Engine engine;
    engine::KeyValueStore& store = engine::KeyValueStore::Open(data->path());
    engine::Analytics::Open(data->path());
    if (replay)
        for (const auto& entry : script->session().store) store.Set(entry.key, entry.value);
    std::unique_ptr<engine::TouchRecorder> recorder;
    if (!o.recordInput.empty())
        recorder = std::make_unique<engine::TouchRecorder>(o.recordInput, RecordingHeader(o, store));

    const SessionEnd end = PlaySession(engine, o, window, script ? &*script : nullptr, recorder.get());
    return EndOfRun(store, recorder.get(), end);
}

}  // namespace

int Run(Options o) {
    StopSignals signals;
    engine::Log::SetVerbose(o.verbose);
    int code = 2;
    try {
        code = Play(o);
    } catch (const std::exception& e) {
        // Unreadable assets, a bad input script, a missing scene, a data folder in use: one line.
        fmt::print(stderr, "play: {}\n", e.what());
    }
    // After SIGINT or SIGTERM the quit path has run; the exit code says what ended the run.
    if (const int signal = StopSignals::received()) return 128 + signal;
    return code;
}

}  // namespace app
