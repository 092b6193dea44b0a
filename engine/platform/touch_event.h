#pragma once
// What one finger does: the frame's report of it (Touch), and what a source saw it do
// (FingerEvent). Positions are pixels of the screen with the origin at the bottom-left (y up).

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
enum class TouchType { Direct = 0, Indirect = 1, Stylus = 2 };

struct Touch {
    int fingerId = 0;  // stable while the finger is down; 0 is the mouse on a desktop
    Vec2 position{0};
    Vec2 rawPosition{0};    // as the source reported it (no filtering is applied, so = position)
    Vec2 deltaPosition{0};  // since this finger's report in the previous frame
    float deltaTime = 0;    // real seconds since that report
    int tapCount = 1;       // 2 for the second of two quick taps at one place, and so on
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    float pressure = 1;
    float maximumPossiblePressure = 1;
    float radius = 0;
    float radiusVariance = 0;
    float altitudeAngle = 0;
    float azimuthAngle = 0;
};

// What a source saw one finger do.
struct FingerEvent {
    enum class Action { Down, Move, Up, Cancel };
    int fingerId = 0;
    Action action = Action::Down;
    Vec2 position{0};
    float pressure = 1;
    TouchType type = TouchType::Direct;
};

}  // namespace engine
