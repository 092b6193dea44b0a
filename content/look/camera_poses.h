#pragma once
// Where the game's viewpoints stand, framed for a portrait screen (9:16): the course's width
// fills the picture at the runner, the runner sits below the middle and the sky shows above the
// far end. Fields of view are vertical; portrait screens need wide ones to see the walls.

#include "engine/core/math.h"

namespace content::look {

struct ViewPose {
    engine::Vec3 position;  // relative to what the viewpoint follows (see each pose)
    engine::Vec3 euler;     // degrees
    float fieldOfView;
};

// Relative to the runner's place on the ground; the game view blends from in to out as hops rise.
inline constexpr ViewPose kMenuView{{0, 13, -14}, {33, 0, 0}, 62};
inline constexpr ViewPose kZoomIn{{0, 9, -10}, {25, 0, 0}, 68};
inline constexpr ViewPose kZoomOut{{0, 14.5f, -14.5f}, {28, 0, 0}, 72};
inline constexpr ViewPose kEndView{{0, 8.5f, -8.5f}, {30, 0, 0}, 66};
inline constexpr ViewPose kMultiplierView{{0, 11, -15}, {28, 0, 0}, 66};
// Behind a result card: high over where the level ended, looking down onto the course (at the
// end wall, still on its last stretch of floor), never past its end into the sky.
inline constexpr ViewPose kResultView{{0, 17, -13}, {48, 0, 0}, 60};
// The opening, relative to the level's camera focus (4 ahead of the runner, 1.5 up): first the
// runner from low behind its shoulder, looking down the course, then the course from high behind.
inline constexpr ViewPose kOpeningClose{{-1.2f, 0.9f, -10}, {9, 7, 0}, 55};
inline constexpr ViewPose kOpeningFar{{0, 9, -17}, {28, 0, 0}, 65};

}  // namespace content::look
