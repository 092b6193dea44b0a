/*
 * Measures real time from program start on a steady clock, and sets the clock's fixed step and
 * time scale after checking their range.
 */
#include "engine/time/time.h"

#include <chrono>
#include <stdexcept>

namespace engine {

namespace {
const auto processStart = std::chrono::steady_clock::now();
}  // namespace

float RealtimeSinceStartup() {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - processStart).count();
}

void Clock::SetFixedDeltaTime(float seconds) {
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(seconds > 0)) throw std::invalid_argument("fixedDeltaTime must be positive");
    fixedDeltaTime = seconds;
}

void Clock::SetTimeScale(float scale) {
    if (!(scale >= 0)) throw std::invalid_argument("timeScale must be zero or positive");
    timeScale = scale;
}

}  // namespace engine
