#pragma once
// The run's frames, the same on every platform: the desktop's loop and the browser's animation
// frames both drive them through Step. Each frame: the screenshots it asks for, a touch script's
// keys, screen size and time step, the bot's move, the engine's frame, the recording of it, and
// one line on stdout per level that ended. The run ends at --frames or --levels, when the engine
// is asked to quit, or when a picture asked for can no longer be made.

#include <optional>

#include "app/frame_capture.h"
#include "app/options.h"
#include "content/bot.h"
#include "content/headless_session.h"

namespace engine {
class Engine;
class TouchRecorder;
class TouchScript;
}  // namespace engine

namespace app {

// What goes in and out around each frame besides the game's own work; either may be absent.
struct FrameIo {
    const engine::TouchScript* script = nullptr;
    engine::TouchRecorder* recorder = nullptr;
    bool windowed = false;  // a window keeps the size the player gives it, whatever a script says
};

class FrameLoop {
  public:
    FrameLoop(engine::Engine& engine, const Options& options, FrameIo io = {});

    // One frame `dt` seconds after the last (a script's own time step wins); false once the run
    // is over, and then no frame was run.
    bool Step(float dt);
    long frames() const { return frame_; }  // frames run
    // After the last frame of a run that was not stopped: a picture it never came to fails it.
    void Finish() const { capture_.AfterRun(frame_); }
    // A picture that could not be made, as the line to say; empty when there is none.
    const std::string& outputFailure() const { return capture_.failure(); }

  private:
    // Posts the script's keys and screen size for `frame`; its time step, if it has one.
    std::optional<float> FromScript(long frame);

    engine::Engine& engine_;
    const Options& options_;
    FrameIo io_;
    FrameCapture capture_;
    content::LevelTracker tracker_;
    std::optional<content::Bot> bot_;
    long frame_ = 0;
    int levels_ = 0;  // levels ended
    bool done_ = false;
};

}  // namespace app
