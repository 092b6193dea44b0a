#pragma once
// The clocks of the running Engine (Engine::current().clock()). Game time advances by the frame time scaled
// by timeScale; a timeScale set during a frame takes effect on the next frame's deltaTime. The fixed step
// length never changes with timeScale: slow motion means fewer fixed steps per frame, not shorter ones.
// Inside FixedUpdate, stepDeltaTime() is the fixed step. With a maximumStepTime set, a frame of more
// game time than that runs as several steps (each with its own deltaTime, the rate read anew);
// only the last is drawn. Routines waiting for the next frame wait for the next step.

#include <limits>

namespace engine {

struct Clock {
    double time = 0;          // game seconds since start
    double unscaledTime = 0;  // real seconds since start (sum of frame times)
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 1.0f / 60.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longest frame time simulated; longer frames are cut
    // Game seconds one step may simulate; by default a frame is one step, whatever its length.
    float maximumStepTime = std::numeric_limits<float>::infinity();
    int maxStepsPerFrame = 64;      // the last one takes what is left
    int maxFixedStepsPerFrame = 8;  // per step
    long frameCount = 0;
    long stepCount = 0;  // one per frame, more for long frames
    bool inFixedStep = false;

    // The deltaTime of the update that runs now: inside FixedUpdate, the fixed step.
    float stepDeltaTime() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
    void SetFixedDeltaTime(float seconds);  // throws std::invalid_argument unless positive
    void SetTimeScale(float scale);         // throws std::invalid_argument when negative
};

// Wall-clock seconds since the process started, for figures only: never for game logic.
float RealtimeSinceStartup();

}  // namespace engine
