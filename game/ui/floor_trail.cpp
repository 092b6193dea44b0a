#include "game/ui/floor_trail.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/level/level_manager.h"
#include "game/runner/player_manager.h"
#include "game/ui/render_tex.h"

namespace game {

namespace {

constexpr float kPlaneSide = 10;  // Mesh::Plane

// Grows [lo, hi] over a box collider's world corners, taken from its own numbers: the physics
// world may not have seen a piece placed this frame yet.
void Encapsulate(const engine::BoxCollider& box, engine::Vec3& lo, engine::Vec3& hi) {
    const engine::Transform& t = box.transform();
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                (corner & 4) ? 0.5f : -0.5f);
        const engine::Vec3 p = t.TransformPoint(box.center() + box.size() * sign);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

}  // namespace

void FloorTrail::LateUpdate() {
    GameDirector* director = GameDirector::instance.get();
    if (!director || !director->HasCurrentLevel()) return;
    const LevelManager& level = director->currentLevel();
    const LevelPiece* first = level.levelPieces.empty() ? nullptr : level.levelPieces.front().get();
    // A new course gets a new texture, which must be drawn once before the floor samples it: in
    // this frame, and in the next, when a camera started by the fit has set itself up.
    if (first && first->id() != course_) {
        FitCourse(level);
        redraws_ = 2;
    }
    const bool changed = Extend() || redraws_ > 0;
    if (redraws_ > 0) --redraws_;
    if (!renderTex) return;
    if (auto* camera = renderTex->gameObject().GetComponent<engine::Camera>()) camera->setEnabled(changed);
}

bool FloorTrail::Extend() {
    if (GameManager::CurrentGameState() != GameState::Game || !runner || !line) return false;
    engine::Vec3 at = runner->RunnerPosition();
    at.y = floorTop_ + kLift;
    const int count = line->positionCount();
    if (count >= maxPoints) return false;
    if (count > 0 && glm::distance(line->GetPosition(count - 1), at) < pointSpacing) return false;
    line->setPositionCount(count + 1);
    line->SetPosition(count, at);
    return true;
}

void FloorTrail::FitCourse(const LevelManager& level) {
    engine::Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& piece : level.levelPieces) {
        if (!piece) continue;
        for (auto* box : piece->gameObject().GetComponentsInChildren<engine::BoxCollider>())
            if (box->gameObject().CompareTag("Floor")) Encapsulate(*box, lo, hi);
    }
    if (lo.x > hi.x) return;  // no floor at all
    course_ = level.levelPieces.front()->id();
    floorTop_ = hi.y;
    if (line) line->setPositionCount(0);
    if (!grid) return;
    engine::Transform& plane = grid->transform();
    plane.setPosition({(lo.x + hi.x) * 0.5f, floorTop_, (lo.z + hi.z) * 0.5f});
    plane.setLocalScale({(hi.x - lo.x) / kPlaneSide, 1, (hi.z - lo.z) / kPlaneSide});
    if (!renderTex) return;
    engine::GameObject& camera = renderTex->gameObject();
    if (!camera.activeSelf()) {
        camera.SetActive(true);  // its start sets it up over the plane
        return;
    }
    // A new course: measure again at the screen's aspect, as the first set-up did.
    if (auto* lens = camera.GetComponent<engine::Camera>()) lens->targetTexture.reset();
    renderTex->Setup();
}

}  // namespace game
