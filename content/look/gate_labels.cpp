#include "content/look/gate_labels.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/events_manager.h"
#include "game/core/game_director.h"
#include "game/level/collectable.h"
#include "game/level/level_manager.h"
#include "game/runner/player_manager.h"

namespace content::look {

namespace {

// Looks only at the model's direct children; a gate without a label takes no lane.
engine::Transform* LabelOf(const game::Collectable& gate) {
    if (!gate.model) return nullptr;
    for (int i = 0; i < gate.model->transform().childCount(); ++i) {
        engine::Transform& child = gate.model->transform().GetChild(i);
        if (child.name() == "Label") return &child;
    }
    return nullptr;
}

// Sets the offset rather than adding to it, so laying out the same level twice doesn't push labels
// further out.
void SetAside(engine::Transform& label, float side) {
    engine::Vec3 at = label.localPosition();
    at.x = side * kLabelAside;
    label.setLocalPosition(at);
}

}  // namespace

std::vector<PlacedLabel> LayOutGateLabels(const game::LevelManager& level) {
    std::vector<PlacedLabel> placed;
    if (level.listSpawns.empty() || !level.listSpawns[0] || !level.exitZone) return placed;
    const engine::Vec3 start = level.listSpawns[0]->position();
    engine::Vec3 along = level.exitZone->position() - start;
    along.y = 0;
    if (glm::length(along) < 1e-3f) return placed;
    along = glm::normalize(along);

    struct Gate {
        engine::Transform* label;
        float at;      // units along the course
        float height;  // of the label
    };
    std::vector<Gate> gates;
    for (const auto& c : level.collectables)
        if (c && c->IsMultiplier())
            if (engine::Transform* label = LabelOf(*c))
                gates.push_back(
                    {label, glm::dot(c->transform().position() - start, along), label->position().y});
    std::stable_sort(gates.begin(), gates.end(), [](const Gate& a, const Gate& b) { return a.at < b.at; });
    // Each label takes the lane whose last label is furthest back, as the picture sees it. Labels
    // at one height stand one above the other in the picture, the further the higher, and a near
    // label placed high sits closer to the horizon than the low ones: a high one behind it needs
    // more room, a low one behind it most of all.
    constexpr float kLanes[] = {-1, 0, 1};
    constexpr int kLaneCount = 3;
    constexpr float kHighAfterHigh = 2, kLowAfterHigh = 3;
    const Gate* last[kLaneCount] = {};
    const float ground =
        gates.empty() ? 0 : std::min_element(gates.begin(), gates.end(), [](const Gate& a, const Gate& b) {
                                return a.height < b.height;
                            })->height;
    auto high = [&](const Gate& g) { return g.height > ground + 1; };
    for (const Gate& gate : gates) {
        int best = 0;
        float bestGap = -1;
        for (int lane = 0; lane < kLaneCount; ++lane) {
            float gap = std::numeric_limits<float>::max();
            if (const Gate* before = last[lane]) {
                gap = gate.at - before->at;
                if (high(*before)) gap /= high(gate) ? kHighAfterHigh : kLowAfterHigh;
            }
            if (gap > bestGap) {
                best = lane;
                bestGap = gap;
            }
        }
        SetAside(*gate.label, kLanes[best]);
        last[best] = &gate;
        placed.push_back({engine::Ref<engine::Transform>(gate.label), gate.at});
    }
    return placed;
}

void GateLabels::Start() {
    game::EventsManager::OnStartGame().Subscribe(*this, [this] {
        labels_.clear();
        if (game::GameDirector::instance && game::GameDirector::instance->HasCurrentLevel())
            labels_ = LayOutGateLabels(game::GameDirector::instance->currentLevel());
    });
}

void GateLabels::LateUpdate() {
    const game::GameDirector* director = game::GameDirector::instance.get();
    if (!director || labels_.empty() || director->players.empty() || !director->players[0]) return;
    // Past the gate's far face and the runner's own reach.
    constexpr float kPassed = 1;
    const float walked = director->players[0]->walkedDistance;
    for (const PlacedLabel& p : labels_)
        if (p.label && p.at + kPassed < walked && p.label->gameObject().activeSelf())
            p.label->gameObject().SetActive(false);
}

}  // namespace content::look
