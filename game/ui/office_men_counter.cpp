/*
 * Shows the follower count against the level's total as text, or a tick when the two are equal.
 * Setup fixes the total and resets the display; after that Update polls the registry and calls
 * UpdateValue only when the size differs from the remembered one. Setup must therefore run after
 * the level is built, or the total stays 0.
 */
#include "game/ui/office_men_counter.h"

#include <fmt/format.h>

#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/level/collectable.h"
#include "game/level/level_manager.h"
#include "game/runner/spawned_characters.h"

namespace game {

void OfficeMenCounter::Setup() {
    totalAmount = 0;
    const GameDirector* director = GameDirector::instance.get();
    if (director && director->HasCurrentLevel())
        for (const auto& c : director->currentLevel().collectables)
            if (c && c->IsMultiplier() && c->collectableValue > 0) totalAmount += c->collectableValue;
    // The new level starts from an empty line: what is shown and what is remembered agree.
    currentValue = 0;
    textAmount->setText(fmt::format("0/{}", totalAmount));
    textAmount->setEnabled(true);
    tick->setEnabled(false);
}

// The tick depends on equality: with a total of 12, a count of 11 shows "11/12", 12 shows the
// tick, and losing one follower brings the text back.
void OfficeMenCounter::UpdateValue(int newValue) {
    currentValue = newValue;
    textAmount->setText(fmt::format("{}/{}", newValue, totalAmount));
    textAmount->setEnabled(newValue != totalAmount);
    tick->setEnabled(newValue == totalAmount);
    particleSystem->Play();
}

void OfficeMenCounter::Update() {
    if (GameManager::CurrentGameState() == GameState::Menu) return;
    const SpawnedCharacters* registry = SpawnedCharacters::Instance();
    if (!registry) return;
    const int count = static_cast<int>(registry->spawnedCharacters.size());
    if (count != currentValue) UpdateValue(count);
}

}  // namespace game
