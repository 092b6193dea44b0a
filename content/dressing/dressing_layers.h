#pragma once
// The layers the dressing adds and how they meet the game's: the bodies' feet ("Feet") touch only
// floors, so footsteps cost no other pairs; the broken halves ("BrokenFloor") touch only each
// other, so they fall through the course's floor and away; the floor trail ("Trail") is drawn by
// the floor camera alone. None of them is on a mask the game's rays use.

namespace content::dressing {

struct DressingLayers {
    static constexpr int kFeet = 12;
    static constexpr int kTrail = 13;
};

// Names the layers and sets their collisions; safe to call again.
void ConfigureDressingLayers();

}  // namespace content::dressing
