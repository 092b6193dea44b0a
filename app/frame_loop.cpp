/*
 * Runs one frame per Step and decides when the run is over. A bound reached during a frame only
 * sets done_, so that frame still counts as run and it is the next Step that returns false. The
 * caller's time step gives way to the script's, and the value that was really used is what gets
 * recorded.
 */
#include "app/frame_loop.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/platform/keyboard.h"
#include "engine/platform/screen.h"
#include "engine/platform/touch_input.h"
#include "engine/platform/touch_recorder.h"
#include "engine/platform/touch_script.h"

namespace app {

FrameLoop::FrameLoop(engine::Engine& engine, const Options& options, FrameIo io)
    : engine_(engine), options_(options), io_(io), capture_(options) {
    if (options.autoplay) bot_.emplace(options.botStyle);
}

std::optional<float> FrameLoop::FromScript(long frame) {
    for (engine::Key key : io_.script->KeysAt(frame)) engine_.service<engine::Keyboard>().Post(key);
    // A window has the size the player gives it; headless, the recorded sizes come back.
    if (auto size = io_.script->ScreenAt(frame); size && !io_.windowed)
        engine_.service<engine::Screen>().SetSize(size->width, size->height);
    // Empty when the script has no time step for this frame, and Step then keeps the caller's.
    return io_.script->TimeStepAt(frame);
}

bool FrameLoop::Step(float dt) {
    if (done_ || engine_.quitRequested() || (options_.frames && frame_ >= *options_.frames)) {
        done_ = true;
        return false;
    }
    // Frames count from 1, while frame_ holds the last one that ran and moves on only after
    // RunFrame.
    const long frame = frame_ + 1;
    capture_.BeforeFrame(frame);
    if (io_.script) dt = FromScript(frame).value_or(dt);
    if (bot_) bot_->Step();
    engine_.RunFrame(dt);
    frame_ = frame;
    // This return comes before the recorder and the level tracker, so neither sees the frame on
    // which a picture failed.
    if (!capture_.failure().empty()) {  // the pictures asked for can no longer be made
        done_ = true;
        return true;
    }
    if (io_.recorder) {
        const engine::Screen& screen = engine_.service<engine::Screen>();
        io_.recorder->RecordFrame(frame, dt, screen.width(), screen.height(),
                                  engine_.service<engine::TouchInput>().frameTouches(),
                                  engine_.service<engine::Keyboard>());
    }
    if (auto result = tracker_.AfterFrame()) {
        fmt::print("{}\n", result->Line());
        // Flushed per line, so that a reader on a pipe sees each level as it ends.
        std::fflush(stdout);
        if (options_.levels && ++levels_ >= *options_.levels) done_ = true;
    }
    return true;
}

}  // namespace app
