#pragma once
// Touches, once per frame. Sources (the window's SDL events, a script of scripted touches, code
// through TouchInput::Inject) post what fingers do; at the start of each frame (the Input phase) the
// touch input turns that into the frame's list of touches, in the order the fingers went down:
// a finger reports Began in its first frame, then Moved or Stationary (held without moving) every
// frame, and Ended or Canceled in its last. One finger reports one phase per frame: a finger that
// goes down and up within one frame reports Began now and Ended in the next.
//
// Positions are pixels of the screen with the origin at the bottom-left (y up).

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/platform/touch_event.h"
#include "engine/platform/touch_script.h"

namespace engine {

class TouchInput final : public Service {
  public:
    // Hooks itself into the current Engine's Input phase.
    TouchInput();

    // Applied at the next Input phase, in the order posted.
    void Post(const FingerEvent& event);
    // Lines of the script are posted in the Input phase of their frame (Engine frame count).
    void Play(TouchScript script);

    // The touches of the current step.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const;  // throws std::out_of_range
    // A touch from code (tests, the bot), as if a finger did that: Began puts a finger down,
    // Moved moves it, Ended and Canceled lift it, Stationary changes nothing (a held finger
    // reports Stationary by itself). Applied at the next Input phase.
    void Inject(const Touch& touch);
    // Every touch that any step of the current frame delivered, but a held finger's, in the
    // order delivered: what a recording of the frame keeps. A long frame runs as several steps,
    // and a finger that went down in the first may be up by the last.
    const std::vector<Touch>& frameTouches() const { return frameTouches_; }
    // Builds the step's touches (the Input phase of every step calls it).
    void Update(long frame, float unscaledDt);

  private:
    struct Finger {
        int id;
        Vec2 position;
        Vec2 reported;  // position in the last report
        float pressure;
        TouchType type;
        int tapCount;
        TouchPhase phase;  // this frame's
        bool decided;      // this frame's phase is set
    };
    Finger* Find(int id);
    // False when the event would give its finger a second phase this frame.
    bool Apply(const FingerEvent& e);

    std::vector<FingerEvent> pending_;
    std::vector<Finger> fingers_;  // in the order they went down
    std::vector<Touch> touches_;
    std::vector<Touch> frameTouches_;
    long frame_ = 0;  // of frameTouches_
    TouchScript script_;
    size_t scriptNext_ = 0;
    double clock_ = 0;  // real seconds, for taps
    struct {
        double time = -1e9;
        Vec2 position{0};
        int count = 0;
    } lastTap_;
};

}  // namespace engine
