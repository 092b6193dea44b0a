/*
 * Turns frame numbers into screenshot requests and keeps the first reason a picture could not be
 * made, whether the renderer reports it or the run ended too early.
 */
#include "app/frame_capture.h"

#include <fmt/format.h>

#include "engine/render/renderer.h"

namespace app {

void FrameCapture::BeforeFrame(long frame) const {
    if (!options_.screenshot.empty() && frame == options_.screenshotFrame)
        Request("--screenshot", options_.screenshot);
    // With recordEvery at 60, frames 60, 120 and so on are asked for, the first as
    // frame_000060.png.
    if (!options_.recordDir.empty() && frame % options_.recordEvery == 0)
        Request("--record", fmt::format("{}/frame_{:06d}.png", options_.recordDir, frame));
}

void FrameCapture::AfterRun(long lastFrame) const {
    // A failure already noted is the one to report, so it is not replaced.
    if (!failure_->empty()) return;
    if (!options_.screenshot.empty() && lastFrame < options_.screenshotFrame)
        *failure_ = fmt::format("--screenshot-frame {}: the run ended at frame {}, so '{}' was not written",
                                options_.screenshotFrame, lastFrame, options_.screenshot);
    else if (!options_.recordDir.empty() && lastFrame < options_.recordEvery)
        *failure_ = fmt::format("--record-every {}: the run ended at frame {}, so no frame went to '{}'",
                                options_.recordEvery, lastFrame, options_.recordDir);
}

void FrameCapture::Request(const char* option, std::string path) const {
    // The callback holds its own share of the failure text but only the pointer to the option, so
    // callers pass string literals.
    engine::Engine::current().service<engine::Renderer>().RequestScreenshot(
        std::move(path), [failure = failure_, option](const std::string& why) {
            if (failure->empty()) *failure = fmt::format("{}: {}", option, why);
        });
}

}  // namespace app
