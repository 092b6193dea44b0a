#pragma once
// The clocks of the running Engine. Game time advances by the frame time scaled by timeScale; a
// timeScale set during a frame takes effect on the next frame's deltaTime. The fixed step length
// never changes with timeScale: slow motion means fewer fixed steps per frame, not shorter ones.
// Inside FixedUpdate, deltaTime() is the fixed step.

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
    int maxFixedStepsPerFrame = 8;
    long frameCount = 0;
    bool inFixedStep = false;
};

class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();  // wall clock, for figures only
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static long frameCount();
};

}  // namespace engine
