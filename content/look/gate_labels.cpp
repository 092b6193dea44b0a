/*
 * Spreads the labels of a level's multiplier gates over three lanes. At each game start GateLabels
 * hands the director's current level to LayOutGateLabels, which orders the gates by their distance
 * along the line from first spawn to exit and shifts each label sideways in turn.
 */
#include "content/look/gate_labels.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/events_manager.h"
#include "game/core/game_director.h"
#include "game/level/collectable.h"
#include "game/level/level_manager.h"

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

void LayOutGateLabels(const game::LevelManager& level) {
    if (level.listSpawns.empty() || !level.listSpawns[0] || !level.exitZone) return;
    const engine::Vec3 start = level.listSpawns[0]->position();
    engine::Vec3 along = level.exitZone->position() - start;
    along.y = 0;
    // Spawn and exit at the same ground position give no direction, and normalizing a zero vector
    // would yield NaN.
    if (glm::length(along) < 1e-3f) return;
    along = glm::normalize(along);

    struct Gate {
        engine::Transform* label;
        float at;  // units along the course
    };
    std::vector<Gate> gates;
    for (const auto& c : level.collectables)
        if (c && c->IsMultiplier())
            if (engine::Transform* label = LabelOf(*c))
                gates.push_back({label, glm::dot(c->transform().position() - start, along)});
    // Gates equally far along keep their order in the level's list, so the lanes come out the same
    // each time.
    std::stable_sort(gates.begin(), gates.end(), [](const Gate& a, const Gate& b) { return a.at < b.at; });
    // Left, middle, right, left...: any three gates in a row show their labels apart.
    constexpr float kLanes[] = {-1, 0, 1};
    for (size_t i = 0; i < gates.size(); ++i) SetAside(*gates[i].label, kLanes[i % 3]);
}

void GateLabels::Start() {
    game::EventsManager::OnStartGame().Subscribe(*this, [] {
        // The level is looked up at each event, not kept from Start.
        if (game::GameDirector::instance && game::GameDirector::instance->HasCurrentLevel())
            LayOutGateLabels(game::GameDirector::instance->currentLevel());
    });
}

}  // namespace content::look
