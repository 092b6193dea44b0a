/*
 * Static accessors over the current Engine's Clock: getters read its live fields and the two
 * setters write into them after checking their argument. Only realtimeSinceStartup bypasses it and
 * reads the steady clock.
 */
#include "engine/time/time.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/engine.h"

namespace engine {

namespace {
Clock& clock() {
    return Engine::current().clock();
}
// Set during static initialisation, so it counts from program load, not from the creation of an
// Engine.
const auto processStart = std::chrono::steady_clock::now();
}  // namespace

float Time::deltaTime() {
    const Clock& c = clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDeltaTime;
}
float Time::time() {
    // Float loses precision as time grows: past 262144 seconds its steps are 1/32 s. Wait
    // deadlines use the double form.
    return static_cast<float>(clock().time);
}
double Time::timeAsDouble() {
    return clock().time;
}
float Time::unscaledTime() {
    return static_cast<float>(clock().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return clock().unscaledTime;
}
float Time::realtimeSinceStartup() {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - processStart).count();
}
float Time::fixedDeltaTime() {
    return clock().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negation so that NaN is rejected too.
    if (!(seconds > 0)) throw std::invalid_argument("fixedDeltaTime must be positive");
    clock().fixedDeltaTime = seconds;
}
float Time::timeScale() {
    return clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    if (!(scale >= 0)) throw std::invalid_argument("timeScale must be zero or positive");
    clock().timeScale = scale;
}
long Time::frameCount() {
    return clock().frameCount;
}

}  // namespace engine
