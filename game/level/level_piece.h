#pragma once
// Root component of every piece template: its length along the course, the exit point (end pieces)
// and the collectables under it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/level/collectable.h"

namespace game {

class LevelPiece : public engine::Component {
  public:
    engine::Ref<engine::Transform> exitZone;  // read from the end piece only
    float length = 0;                         // from this piece's origin to the next piece's origin

    // Every collectable under the piece, inactive ones included; found on first read and kept.
    const std::vector<engine::Ref<Collectable>>& Collectables();

  private:
    std::vector<engine::Ref<Collectable>> collectables_;
    bool found_ = false;
};

}  // namespace game
