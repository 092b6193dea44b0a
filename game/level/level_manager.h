#pragma once
// One level slot of the game scene: the runners' spawn points, what the opening camera looks at,
// and the course it builds at each level start from catalogue pieces (start, middles, end) laid
// from the slot's position towards its back.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/level/collectable.h"
#include "game/level/level_piece.h"

namespace game {

class CannonAnimator;

class LevelManager : public engine::Component {
  public:
    // Editor data. Entry 0 of listSpawns is the player's runner; rivals use the next ones.
    std::vector<engine::Ref<engine::Transform>> listSpawns;
    engine::Ref<engine::Transform> initialCameraFocus;
    int numberOfJumpGizmos = 0;

    // Results of Setup.
    engine::Ref<engine::Transform> exitZone;
    std::vector<engine::Ref<LevelPiece>> levelPieces;
    std::vector<engine::Ref<Collectable>> collectables;
    float exitDistance = 0;  // horizontal distance from spawn 0 to the exit
    float exitHeight = 0;    // exit height above spawn 0
    engine::Ref<CannonAnimator> cannonAnimator;

    // The problems that would stop Setup half way for this many runners on this level number
    // (spawn points, catalogue lists), as one message each; empty when the level can be built.
    std::vector<std::string> Problems(int runnerCount, int playerLevel) const;

    // Replaces the previous course with a new one for the profile's level number.
    void Setup();
    void Setup(int playerLevel);

  private:
    engine::GameObject& Place(const std::string& templateName, float distance);
};

}  // namespace game
