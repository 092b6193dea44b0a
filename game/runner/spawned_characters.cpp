/*
 * Keeps the line of followers as a stack whose order is their order behind the runner. Gates that
 * add push at the tail; gates that take, and each burst in the end phase, pop from it. A new
 * follower is placed from the one before it, or from the leader when the line is empty.
 */
#include "game/runner/spawned_characters.h"

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/core/game_parameters.h"
#include "game/core/prefabs_manager.h"
#include "game/runner/player_manager.h"
#include "game/util/haptics_helper.h"

namespace game {

FollowerManager& SpawnedCharacters::AddNewCharacter(PlayerManager& leader) {
    const PrefabsManager& prefabs = PrefabsManager::Instance();
    engine::Transform& ref =
        spawnedCharacters.empty() ? leader.transform() : spawnedCharacters.back()->transform();
    const engine::Vec3 at = ref.position() - ref.forward() * GameParameters::Instance().followersDistance;
    engine::GameObject& object = engine::Instantiate(prefabs.follower, at, ref.rotation(), &transform());
    FollowerManager* follower = object.GetComponent<FollowerManager>();
    if (!follower) throw std::logic_error("the follower template has no FollowerManager");
    // Behind the leader z is negative: with 20 walked and z = -2, Setup receives 18.
    const float z = leader.transform().InverseTransformPoint(object.transform().position()).z;
    follower->Setup(leader, leader.walkedDistance + z, ref);
    spawnedCharacters.emplace_back(follower);
    engine::Instantiate(
        prefabs.VFX_FlashAppear,
        object.transform().position() +
            engine::Engine::current().service<engine::Templates>().Pose(prefabs.VFX_FlashAppear).position,
        engine::kIdentity, &object.transform());
    return *follower;
}

bool SpawnedCharacters::RemoveLastCharacter(bool animate) {
    if (spawnedCharacters.empty()) return false;
    engine::Ref<FollowerManager> last = spawnedCharacters.back();
    spawnedCharacters.pop_back();
    // An entry whose object is gone has still left the line, so it counts as removed.
    if (!last) return true;
    // The end-phase burst passes false: bodies have moved one place forward by then, leaving the
    // last follower without one.
    if (animate) {
        const std::string& puff = PrefabsManager::Instance().VFX_Disappear;
        engine::Instantiate(puff,
                            last->transform().position() +
                                engine::Engine::current().service<engine::Templates>().Pose(puff).position,
                            engine::kIdentity);
        HapticsHelper::Die();
    }
    engine::Destroy(last->gameObject());
    return true;
}

void SpawnedCharacters::DeleteAllCharacters() {
    for (const auto& f : spawnedCharacters)
        if (f) engine::Destroy(f->gameObject());
    // Emptied so that the next follower lines up behind the leader, not a destroyed object.
    spawnedCharacters.clear();
}

}  // namespace game
