#include "game/camera/camera_clearance.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/core/game_director.h"
#include "game/level/collectable.h"
#include "game/level/level_manager.h"

namespace game {

float CameraClearance::ScaleAt(float distance) const {
    if (fadeDepth <= 0) return distance < clearance ? 0.0f : 1.0f;
    return std::clamp((distance - clearance) / fadeDepth, 0.0f, 1.0f);
}

void CameraClearance::LateUpdate() {
    // Models of a course that was taken down are gone with it.
    std::erase_if(shrunk_, [](const Shrunk& s) { return !s.pickUp || !s.model; });
    const GameDirector* director = GameDirector::instance.get();
    if (!director || !director->HasCurrentLevel()) return;
    const engine::Vec3 eye = transform().position();
    for (const auto& c : director->currentLevel().collectables) {
        if (!c || !c->model || c->IsExit()) continue;
        const engine::Collider* trigger = c->gameObject().GetComponent<engine::Collider>();
        if (!trigger) continue;
        const engine::Bounds b = trigger->bounds();
        const float k = ScaleAt(glm::distance(glm::clamp(eye, b.min(), b.max()), eye));
        engine::Transform& model = c->model->transform();
        auto it =
            std::find_if(shrunk_.begin(), shrunk_.end(), [&](const Shrunk& s) { return s.pickUp == c; });
        if (k >= 1) {
            if (it == shrunk_.end()) continue;
            model.setLocalScale(it->scale);
            shrunk_.erase(it);
            continue;
        }
        if (it == shrunk_.end()) it = shrunk_.insert(shrunk_.end(), Shrunk{c, c->model, model.localScale()});
        model.setLocalScale(it->scale * k);
    }
}

}  // namespace game
