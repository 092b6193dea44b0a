/*
 * Keeps the camera's view open by shrinking pick-ups near the eye, hiding follower bodies that are
 * too near or lie under on-screen words, and hiding multiplier labels under those words.
 * LateUpdate measures the word boxes first, because the body and label passes test against them
 * through InWords. shrunk_, hidden_ and hiddenLabels_ remember what was changed, so that each pass
 * can undo its own work once the way is clear.
 */
#include "game/camera/camera_clearance.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/renderable.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/camera/camera_lens.h"
#include "game/core/game_director.h"
#include "game/level/collectable.h"
#include "game/level/level_manager.h"
#include "game/runner/character.h"
#include "game/runner/follower_manager.h"
#include "game/runner/player_manager.h"
#include "game/runner/spawned_characters.h"

namespace game {

// Rises in a straight line from 0 at the clearance to 1 at clearance plus fadeDepth: with 2 and 4,
// a distance of 3 gives 0.25.
float CameraClearance::ScaleAt(float distance) const {
    // Avoids dividing by zero: the scale jumps from 0 to 1 at the clearance instead.
    if (fadeDepth <= 0) return distance < clearance ? 0.0f : 1.0f;
    return std::clamp((distance - clearance) / fadeDepth, 0.0f, 1.0f);
}

namespace {

// Clamping the eye into the box gives the box's nearest point, so an eye inside it is at distance
// 0.
float DistanceTo(const engine::Vec3& eye, const engine::Bounds& b) {
    return glm::distance(glm::clamp(eye, b.min(), b.max()), eye);
}

}  // namespace

void CameraClearance::LateUpdate() {
    const engine::Vec3 eye = transform().position();
    wordBoxes_ = WordBoxes();
    ClearPickUps(eye);
    ClearBodies(eye);
    ClearLabels();
}

std::vector<CameraClearance::Box> CameraClearance::WordBoxes() const {
    std::vector<Box> boxes;
    for (const engine::Ref<engine::ui::Text>& words : {caption, countdown}) {
        // Words that show nothing add no box, so an empty result means no words are up and lets
        // later passes stop early.
        if (!words || !words->gameObject().activeInHierarchy() || words->text().empty()) continue;
        // Starts inside out, so that the first corner sets both ends.
        Box box{engine::Vec2(INFINITY), engine::Vec2(-INFINITY)};
        for (const engine::Vec2& c : words->rectTransform().worldCorners()) {
            box.lo = glm::min(box.lo, c);
            box.hi = glm::max(box.hi, c);
        }
        boxes.push_back(box);
    }
    return boxes;
}

bool CameraClearance::InWords(const engine::Bounds& b, const engine::Mat4& toWorld) const {
    if (wordBoxes_.empty()) return false;
    const CameraLens* lens = gameObject().GetComponent<CameraLens>();
    if (!lens) return false;
    engine::Vec2 lo(INFINITY), hi(-INFINITY);
    // The three low bits of i choose the sign on each axis: i = 5 gives +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 corner =
            b.center + b.extents * engine::Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const engine::Vec3 p = lens->WorldToScreenPoint(engine::Vec3(toWorld * engine::Vec4(corner, 1)));
        if (p.z <= 0) return false;  // partly behind the eye: the near clearance's business
        lo = glm::min(lo, engine::Vec2(p));
        hi = glm::max(hi, engine::Vec2(p));
    }
    return std::any_of(wordBoxes_.begin(), wordBoxes_.end(), [&](const Box& box) {
        // Boxes that only touch do not count: spans 0 to 10 and 10 to 20 overlap by 0.
        const engine::Vec2 overlap = glm::min(hi, box.hi) - glm::max(lo, box.lo);
        return overlap.x > 0 && overlap.y > 0;
    });
}

void CameraClearance::ClearLabels() {
    std::erase_if(hiddenLabels_, [&](const engine::Ref<engine::TextMesh>& label) {
        if (!label) return true;
        if (InWords(label->mesh().bounds(), label->transform().localToWorldMatrix())) return false;
        label->setEnabled(true);
        return true;
    });
    const GameDirector* director = GameDirector::instance.get();
    if (wordBoxes_.empty() || !director || !director->HasCurrentLevel()) return;
    for (const auto& c : director->currentLevel().collectables) {
        if (!c || !c->IsMultiplier() || !c->model || !c->model->activeInHierarchy()) continue;
        for (engine::TextMesh* label : c->model->GetComponentsInChildren<engine::TextMesh>()) {
            // A label that is already off is left alone, so hiddenLabels_ holds only labels
            // switched off here, each once.
            if (!label->enabled() ||
                !InWords(label->mesh().bounds(), label->transform().localToWorldMatrix()))
                continue;
            label->setEnabled(false);
            hiddenLabels_.emplace_back(label);
        }
    }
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
        // The model's own scale is saved before the first change, to be put back when k reaches 1.
        if (it == shrunk_.end()) it = shrunk_.insert(shrunk_.end(), Shrunk{c, c->model, model.localScale()});
        // Scaled from the saved value, not the current one, or the shrinking would compound: 0.5
        // over two frames would give 0.25.
        model.setLocalScale(it->scale * k);
    }
}

void CameraClearance::ClearBodies(const engine::Vec3& eye) {
    const SpawnedCharacters* line = SpawnedCharacters::Instance();
    const GameDirector* director = GameDirector::instance.get();
    const Character* runnersBody = director && !director->players.empty() && director->players[0]
                                       ? director->players[0]->model.get()
                                       : nullptr;
    // Most of a long line is far away and no words are shown: the body's place settles those
    // without looking up its collider.
    auto inTheWay = [&](const Character& body) {
        constexpr float kBodySize = 3;
        // The margin allows for a body reaching nearer than its position: with a clearance of 2,
        // far begins beyond 5.
        const bool far = glm::distance(eye, body.transform().position()) > clearance + kBodySize;
        if (far && wordBoxes_.empty()) return false;
        const engine::Collider* c = body.gameObject().GetComponent<engine::Collider>();
        if (c && InWords(c->bounds(), engine::Mat4(1))) return true;
        if (far) return false;
        const float d = c ? DistanceTo(eye, c->bounds()) : glm::distance(eye, body.transform().position());
        return d < clearance;
    };
    // Shown again once clear, or once it is the runner's: the camera is there to show that one.
    std::erase_if(hidden_, [&](const Hidden& h) {
        if (h.body && h.body.get() != runnersBody && inTheWay(*h.body)) return false;
        for (const auto& r : h.renderers)
            if (r) r->setEnabled(true);
        return true;
    });
    // Checked only now, so that bodies hidden earlier can be shown again even when there is no
    // line.
    if (!line) return;
    for (const auto& follower : line->spawnedCharacters) {
        Character* body = follower ? follower->model.get() : nullptr;
        if (!body || body == runnersBody || !inTheWay(*body)) continue;
        // A second entry would find the renderers already off and hold none of them.
        if (std::any_of(hidden_.begin(), hidden_.end(),
                        [&](const Hidden& h) { return h.body.get() == body; }))
            continue;
        Hidden h{body, {}};
        // Only renderers that were on are recorded, so those off for another reason stay off when
        // the body is shown again.
        for (engine::Renderable* r : body->gameObject().GetComponentsInChildren<engine::Renderable>())
            if (r->enabled()) {
                r->setEnabled(false);
                h.renderers.emplace_back(r);
            }
        hidden_.push_back(std::move(h));
    }
}

}  // namespace game
