#pragma once
// Keeps frames coming on a GPU too slow for the screen's pixels: from the spacing of the frames
// shown, the resolution scale of the picture (WebCanvas::SetResolutionScale) goes down while they
// come slower than the budget and back up while they come with room to spare. Each change is
// judged on at least half a second of frames drawn at the scale before it, so there are at most
// two a second and the picture does not pump; the median spacing is judged, so one long frame (a
// shader compiled, the page busy) changes nothing. A fast GPU keeps scale 1.

#include <deque>

namespace engine {

struct AdaptiveResolutionOptions {
    double slowMs = 36;      // a median spacing above this (under ~28 frames a second) costs pixels
    double fastMs = 22;      // below this (over ~45 a second) gives them back
    double aimMs = 28;       // what a change aims at, taking a frame's cost to go with its pixels
    float minScale = 0.5f;   // at most half the pixels along each side
    float maxRise = 1.2f;    // a frame at the display's rate hides how much room is left: rise slowly
    double windowMs = 1000;  // the frames judged: those of the last second since the last change
    double minSpanMs = 500;  // ...which must cover this much time
    int minFrames = 4;       // ...and hold this many frames
};

class AdaptiveResolution {
  public:
    explicit AdaptiveResolution(AdaptiveResolutionOptions options = {});

    // A frame was shown at `nowMs`, `intervalMs` after the one before (milliseconds on any one
    // clock); returns the scale to draw the next one at.
    float Frame(double nowMs, double intervalMs);
    // After a pause (a hidden page, a lost context): the frames before it are not judged, and the
    // caller gives no interval across it.
    void Restart() { frames_.clear(); }
    float scale() const { return scale_; }

  private:
    struct Shown {
        double at, interval;
    };
    AdaptiveResolutionOptions options_;
    std::deque<Shown> frames_;  // since the last change, within the window
    float scale_ = 1;
};

}  // namespace engine
