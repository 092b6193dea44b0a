#include "app/run.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/data_folder.h"
#include "app/destinations.h"
#include "app/frame_loop.h"
#include "app/session.h"
#include "app/stop_signals.h"
#include "engine/audio/audio.h"
#include "engine/audio/desktop/sdl_audio_backend.h"
#include "engine/audio/wav_file_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/desktop/desktop_platform.h"
#include "engine/platform/desktop/window.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/screen.h"
#include "engine/platform/touch_input.h"
#include "engine/platform/touch_recorder.h"
#include "engine/platform/touch_script.h"
#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"
#include "engine/time/frame_pacer.h"
#include "game/ui/device_presets.h"
#include "game/ui/language_choice.h"

namespace app {

namespace {

std::shared_ptr<engine::Window> OpenWindow(const Options& o, std::string& why) {
    try {
        engine::WindowOptions w;
        w.title = "Hopline";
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
    engine::Screen& screen = engine::Engine::current().service<engine::Screen>();
    screen.SetSize(o.width, o.height);
    if (o.safeArea) {
        const auto& a = *o.safeArea;
        screen.SetSafeAreaInsets(a[0], a[1], a[2], a[3]);
    }
}

std::string WhereTheProfileIs(const DataFolder& data) {
    return data.throwAway() ? fmt::format("on a throw-away profile in {}", data.path().string())
                            : fmt::format("on the profile in {}", data.path().string());
}

// The sound goes to --audio-out when given (the file is returned, owned by the audio service),
// else to the desktop's device in a window; headless, or with no device, it goes nowhere and the
// game skips making it.
engine::WavFileBackend* SetUpAudio(const Options& o, bool windowed) {
    engine::Audio& audio = engine::Engine::current().service<engine::Audio>();
    if (!o.audioOut.empty()) {
        try {
            auto file = std::make_unique<engine::WavFileBackend>(o.audioOut);
            engine::WavFileBackend* wav = file.get();
            audio.SetBackend(std::move(file));
            return wav;
        } catch (const std::exception& e) {
            throw UsageError(std::string("--audio-out: ") + e.what());
        }
    }
    if (!windowed) return nullptr;
    std::string why;
    if (auto device = engine::SdlAudioBackend::Open(why))
        audio.SetBackend(std::move(device));
    else
        engine::Log::Debug("audio: no sound device ({}); playing silently", why);
    return nullptr;
}

// Completes the --audio-out file after the quit path: what could not be written, as the line to
// say, or empty.
std::string FinishSound(engine::WavFileBackend* wav) {
    std::string failure;
    if (wav) {
        try {
            wav->Close();
        } catch (const std::exception& e) {
            failure = std::string("--audio-out: ") + e.what();
        }
    }
    engine::Engine::current().service<engine::Audio>().SetBackend(nullptr);
    return failure;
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
    std::string outputFailure;  // a picture or the sound that could not be made, as the line to say
};

// Plays the session until its bound, then runs the quit path.
SessionEnd PlaySession(engine::Engine& engine, Options& o, const std::shared_ptr<engine::Window>& window,
                       engine::WavFileBackend* wav, const engine::TouchScript* script,
                       engine::TouchRecorder* recorder) {
    SetUpScreen(o);
    // A sound file that can no longer be written ends the run at that frame, as a picture does.
    const auto going = [&] { return !StopSignals::received() && !(wav && wav->failed()); };
    auto& renderer = engine.service<engine::Renderer>();
    if (window) {
        renderer.SetSurface(window);
    } else if (!o.screenshot.empty() || !o.recordDir.empty()) {
        renderer.SetSurface(engine::CreateOffscreenSurface(o.width, o.height));
    } else {
        renderer.SetDrawing(false);  // headless without pictures: the scene's look costs nothing
    }
    if (script) engine.service<engine::TouchInput>().Play(*script);

    StartGame(o);

    FrameLoop loop(engine, o, FrameIo{script, recorder, window != nullptr});
    if (window) {
        engine::DesktopPlatform platform(engine, window);
        std::optional<engine::FramePacer> pacer;
        if (!window->vsync()) pacer.emplace(window->refreshRate());
        auto last = std::chrono::steady_clock::now();
        while (platform.PollEvents() && going()) {
            const auto now = std::chrono::steady_clock::now();
            if (platform.paused()) {
                // Hidden or minimised: no frames, and the time it stayed hidden is no frame's.
                platform.WaitForEvents(100);
                last = std::chrono::steady_clock::now();
                continue;
            }
            const float real = std::chrono::duration<float>(now - last).count();
            last = now;
            if (!loop.Step(o.dt.value_or(real))) break;
            // The last frame of a bounded run waits for nothing.
            const bool ended = o.frames && loop.frames() >= *o.frames;
            if (pacer && !ended) pacer->Pace();
        }
    } else {
        const float dt = o.dt.value_or(1.0f / 60.0f);
        while (going() && loop.Step(dt)) {
        }
        // The file ends as a player would hear the last level end: with the result card's notes.
        if (!o.audioOut.empty() && o.levels && going())
            engine.RunFrames(static_cast<int>(std::ceil(2.5f / dt)), dt);
    }
    if (!StopSignals::received() && engine.failure().empty()) loop.Finish();
    SessionEnd end{loop.frames(), loop.outputFailure()};
    engine.Quit();
    const std::string soundFailure = FinishSound(wav);
    if (end.outputFailure.empty()) end.outputFailure = soundFailure;
    return end;
}

// What the run could not write, said on stderr: 2 for a picture or the sound, 1 for the
// recording or the profile, else 0.
int EndOfRun(engine::KeyValueStore& store, engine::TouchRecorder* recorder, const SessionEnd& end) {
    int code = 0;
    if (!end.outputFailure.empty()) fmt::print(stderr, "play: {}\n", end.outputFailure);
    if (recorder && !recorder->Finish(end.lastFrame)) {
        fmt::print(stderr, "play: --record-input: {} could not be written: {}\n", recorder->file().string(),
                   recorder->error());
        code = 1;
    }
    if (SaveLastTime(store) != 0) code = 1;
    return end.outputFailure.empty() ? code : 2;
}

int Play(Options& o) {
    if (o.language) game::LanguageChoice::CheckForRun(*o.language);
    ChooseDevice(o);
    std::optional<engine::TouchScript> script;
    if (!o.inputFile.empty()) {
        script = engine::TouchScript::Load(o.inputFile);
        TakeRecordedSession(*script, o);
    }
    const std::filesystem::path chosen =
        o.dataDir.empty() ? engine::KeyValueStore::DefaultDataDir() : std::filesystem::path(o.dataDir);
    // Against the chosen folder even when the run plays on a throw-away one: the player's
    // profile is what an output must never overwrite.
    CheckDestinations(o, chosen);
    engine::Random::Seed(o.seed);
    // A replay brings its own starting profile: unless told where, it never touches the player's.
    const bool replay = script && script->recorded();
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
        // Nothing is open yet but the folder's lock, which the system lets go at exit.
        const StopSignals::AtOnce atOnce;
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
    if (throwAway)
        data = DataFolder::ThrowAway();
    else if (!data)
        data = DataFolder::Given(chosen);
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
    engine::WavFileBackend* wav = nullptr;
    {
        // A sound server that takes the connection and does not answer keeps the device waiting
        // (half a minute, for one); the store is not open yet, so a stop signal ends that at once,
        // unless a throw-away folder is there to remove on the way out.
        std::optional<StopSignals::AtOnce> atOnce;
        if (!data->throwAway()) atOnce.emplace();
        wav = SetUpAudio(o, window != nullptr);
    }
    engine::KeyValueStore& store = engine::Engine::current().service<engine::OpenStore>().Open(data->path());
    engine::Engine::current().service<engine::Analytics>().Open(data->path());
    if (replay)
        for (const auto& entry : script->session().store) store.Set(entry.key, entry.value);
    std::unique_ptr<engine::TouchRecorder> recorder;
    if (!o.recordInput.empty())
        recorder = std::make_unique<engine::TouchRecorder>(o.recordInput, RecordingHeader(o, store));

    const SessionEnd end = PlaySession(engine, o, window, wav, script ? &*script : nullptr, recorder.get());
    const int code = EndOfRun(store, recorder.get(), end);
    return FailureOfRun(engine) ? 2 : code;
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
