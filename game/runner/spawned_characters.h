#pragma once
// The registry of followers, in line order (entry 0 nearest the runner). It alone creates and
// destroys them; they are children of its object.

#include <vector>

#include "engine/core/object.h"
#include "game/runner/follower_manager.h"
#include "game/util/singleton.h"

namespace game {

class PlayerManager;

class SpawnedCharacters : public Singleton<SpawnedCharacters> {
  public:
    std::vector<engine::Ref<FollowerManager>> spawnedCharacters;

    // A new follower followersDistance behind the tail of the line (or the leader), with a flash.
    FollowerManager& AddNewCharacter(PlayerManager& playerManager);
    // Removes the tail follower, with a puff and the "die" haptic when animated; false when the
    // line was already empty.
    bool RemoveLastCharacter(bool animate);
    void DeleteAllCharacters();
};

}  // namespace game
