/*
 * Spaces frames one period apart by sleeping until a running due time.
 */
#include "engine/time/frame_pacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(double hz)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (hz > 0 ? hz : 60.0)))) {}

FramePacer::Clock::duration FramePacer::Wait(Clock::time_point now) {
    due_ = started_ ? due_ + period_ : now + period_;
    started_ = true;
    // With a 10 ms period, a frame due at 30 but ending at 34 waits zero, and the next is due at
    // 44.
    if (due_ <= now) {
        due_ = now;
        return Clock::duration::zero();
    }
    return due_ - now;
}

void FramePacer::Pace() {
    const Clock::duration wait = Wait(Clock::now());
    if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

}  // namespace engine
