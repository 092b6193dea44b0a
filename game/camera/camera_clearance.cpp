/*
 * Measures from this object's position in LateUpdate, scaling pick-up models by distance and
 * turning off the renderers of follower bodies that are too near. Both passes are reversible:
 * shrunk_ keeps each model's scale from before it shrank and hidden_ the renderers that were
 * turned off, and an entry goes once its change is undone or its objects are destroyed.
 */
#include "game/camera/camera_clearance.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/renderable.h"
#include "game/core/game_director.h"
#include "game/level/collectable.h"
#include "game/level/level_manager.h"
#include "game/runner/character.h"
#include "game/runner/follower_manager.h"
#include "game/runner/player_manager.h"
#include "game/runner/spawned_characters.h"

namespace game {

float CameraClearance::ScaleAt(float distance) const {
    // A fadeDepth of zero or less would break the division, so it becomes a step at the clearance.
    // With the defaults 3 and 1.5, a distance of 3.75 gives 0.75 / 1.5 = 0.5.
    if (fadeDepth <= 0) return distance < clearance ? 0.0f : 1.0f;
    return std::clamp((distance - clearance) / fadeDepth, 0.0f, 1.0f);
}

namespace {

// Clamping the eye to the box yields the box's nearest point, so an eye inside it is at distance
// 0.
float DistanceTo(const engine::Vec3& eye, const engine::Bounds& b) {
    return glm::distance(glm::clamp(eye, b.min(), b.max()), eye);
}

}  // namespace

void CameraClearance::LateUpdate() {
    const engine::Vec3 eye = transform().position();
    ClearPickUps(eye);
    ClearBodies(eye);
}

void CameraClearance::ClearPickUps(const engine::Vec3& eye) {
    // Models of a course that was taken down are gone with it.
    std::erase_if(shrunk_, [](const Shrunk& s) { return !s.pickUp || !s.model; });
    const GameDirector* director = GameDirector::instance.get();
    if (!director || !director->HasCurrentLevel()) return;
    for (const auto& c : director->currentLevel().collectables) {
        if (!c || !c->model || c->IsExit()) continue;
        const engine::Collider* trigger = c->gameObject().GetComponent<engine::Collider>();
        if (!trigger) continue;
        const float k = ScaleAt(DistanceTo(eye, trigger->bounds()));
        engine::Transform& model = c->model->transform();
        auto it =
            std::find_if(shrunk_.begin(), shrunk_.end(), [&](const Shrunk& s) { return s.pickUp == c; });
        if (k >= 1) {
            if (it == shrunk_.end()) continue;
            model.setLocalScale(it->scale);
            shrunk_.erase(it);
            continue;
        }
        // The scale is taken only on the first shrink and k applies to that; using the current
        // scale would compound, 0.5 becoming 0.25 in two frames.
        if (it == shrunk_.end()) it = shrunk_.insert(shrunk_.end(), Shrunk{c, c->model, model.localScale()});
        model.setLocalScale(it->scale * k);
    }
}

void CameraClearance::ClearBodies(const engine::Vec3& eye) {
    const SpawnedCharacters* line = SpawnedCharacters::Instance();
    const GameDirector* director = GameDirector::instance.get();
    const Character* runnersBody = director && !director->players.empty() && director->players[0]
                                       ? director->players[0]->model.get()
                                       : nullptr;
    auto near = [&](const Character& body) {
        // Most of a long line is far away: the body's place settles those without its collider.
        constexpr float kBodySize = 3;
        // At the default clearance this skips bodies more than 6 units away, which holds while no
        // collider reaches over 3 units from its body's position.
        if (glm::distance(eye, body.transform().position()) > clearance + kBodySize) return false;
        const engine::Collider* c = body.gameObject().GetComponent<engine::Collider>();
        const float d = c ? DistanceTo(eye, c->bounds()) : glm::distance(eye, body.transform().position());
        return d < clearance;
    };
    // Shown again once clear, or once it is the runner's: the camera is there to show that one.
    std::erase_if(hidden_, [&](const Hidden& h) {
        if (h.body && h.body.get() != runnersBody && near(*h.body)) return false;
        for (const auto& r : h.renderers)
            if (r) r->setEnabled(true);
        return true;
    });
    // Checked after the restoring pass, so hidden bodies come back even when there is no line.
    if (!line) return;
    for (const auto& follower : line->spawnedCharacters) {
        Character* body = follower ? follower->model.get() : nullptr;
        if (!body || body == runnersBody || !near(*body)) continue;
        if (std::any_of(hidden_.begin(), hidden_.end(),
                        [&](const Hidden& h) { return h.body.get() == body; }))
            continue;
        Hidden h{body, {}};
        for (engine::Renderable* r : body->gameObject().GetComponentsInChildren<engine::Renderable>())
            if (r->enabled()) {
                // Renderers already off are not recorded, so showing the body again leaves them
                // off.
                r->setEnabled(false);
                h.renderers.emplace_back(r);
            }
        hidden_.push_back(std::move(h));
    }
}

}  // namespace game
