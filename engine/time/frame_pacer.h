#pragma once
// Holds a window's frames to a rate when nothing else does: without vsync (a virtual display,
// some drivers) the loop would otherwise draw as fast as it can and take several cores. Each
// frame is due one period after the previous one was due; a frame that comes late starts the
// count again rather than rushing to catch up.

#include <chrono>

namespace engine {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // `hz` <= 0 means the rate is unknown: 60.
    explicit FramePacer(double hz);

    // How long to wait, from `now`, before the next frame; called once per frame as it ends.
    Clock::duration Wait(Clock::time_point now);
    // Waits that long.
    void Pace();

    Clock::duration period() const { return period_; }

  private:
    Clock::duration period_;
    Clock::time_point due_{};
    bool started_ = false;
};

}  // namespace engine
