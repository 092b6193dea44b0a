/*
 * Runs the session one frame per Step() call. A call first checks the bounds, then requests any
 * screenshot due, lets the bot act, runs the engine's frame and asks the tracker whether a level
 * ended. Once a bound is hit, done_ keeps later calls from running more.
 */
#include "app/web/frame_loop.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace app {

FrameLoop::FrameLoop(engine::Engine& engine, const Options& options) : engine_(engine), options_(options) {
    if (options.autoplay) bot_.emplace(options.botStyle);
    if (!options.recordDir.empty()) std::filesystem::create_directories(options.recordDir);
}

// Screenshots: one at --screenshot-frame, and every --record-every frames into --record.
void FrameLoop::BeforeFrame() const {
    // frame_ counts finished frames, so the first is 1; with recordEvery 30, frames 30 and 60 are
    // shot.
    const long frame = frame_ + 1;
    if (!options_.screenshot.empty() && frame == options_.screenshotFrame)
        engine::Renderer::RequestScreenshot(options_.screenshot);
    if (!options_.recordDir.empty() && frame % options_.recordEvery == 0)
        engine::Renderer::RequestScreenshot(fmt::format("{}/frame_{:06d}.png", options_.recordDir, frame));
}

bool FrameLoop::Step(float dt) {
    if (done_ || engine_.quitRequested() || (options_.frames && frame_ >= *options_.frames)) {
        done_ = true;
        return false;
    }
    BeforeFrame();
    if (bot_) bot_->Step();
    engine_.RunFrame(dt);
    ++frame_;
    if (auto result = tracker_.AfterFrame()) {
        fmt::print("{}\n", result->Line());
        std::fflush(stdout);
        // Takes effect on the next call, as this one did run a frame.
        if (options_.levels && ++levels_ >= *options_.levels) done_ = true;
    }
    return true;
}

}  // namespace app
