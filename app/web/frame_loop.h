#pragma once
// The run's frames, as a desktop loop and the browser's animation frames both drive them: the
// bot's step, the engine's frame, screenshots, one line per level on stdout, and the bounds of
// --frames and --levels.

#include <optional>

#include "app/options.h"
#include "content/bot.h"
#include "content/headless_session.h"

namespace engine {
class Engine;
}

namespace app {

class FrameLoop {
  public:
    FrameLoop(engine::Engine& engine, const Options& options);

    // One frame `dt` seconds after the last; false once the run is over (a bound was reached or
    // the engine was asked to quit), and then no frame was run.
    bool Step(float dt);

  private:
    void BeforeFrame() const;

    engine::Engine& engine_;
    const Options& options_;
    content::LevelTracker tracker_;
    std::optional<content::Bot> bot_;
    long frame_ = 0;  // frames run
    int levels_ = 0;  // levels ended
    bool done_ = false;
};

}  // namespace app
