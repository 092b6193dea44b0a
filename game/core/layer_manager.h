#pragma once
// Physics layer masks (bit i = layer i) for the game's ray casts, set by the scene builder.

#include <cstdint>

#include "game/util/singleton.h"

namespace game {

class LayerManager : public Singleton<LayerManager> {
  public:
    uint32_t floorMask = 0;        // a pick-up's downward snap to the floor
    uint32_t worldLimitsMask = 0;  // the runner's wall rays in its end-game flight
    uint32_t collectableMask = 0;
    uint32_t playerMask = 0;
    uint32_t goalMask = 0;
};

}  // namespace game
