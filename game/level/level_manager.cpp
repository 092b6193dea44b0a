/*
 * Builds a level's course by laying catalogue pieces end to end behind the slot. Setup first
 * checks that the build can succeed, then removes the old course, places the start, middle and end
 * pieces, resets their collectables and measures the way to the exit. Place does the work for one
 * piece and records it and its collectables in the lists that the next Setup clears.
 */
#include "game/level/level_manager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/core/game_parameters.h"
#include "game/core/player_director.h"
#include "game/core/prefabs_manager.h"
#include "game/util/collection_extensions.h"
#include "game/util/velmora_utils.h"

namespace game {

// Collects every problem instead of stopping at the first, so a caller can report them together;
// Setup throws just the first message.
std::vector<std::string> LevelManager::Problems(int runnerCount, int playerLevel) const {
    std::vector<std::string> problems;
    const std::string& slot = gameObject().name();
    // An empty list is a problem even for zero runners, because Setup measures the exit from spawn
    // 0.
    if (listSpawns.empty() || static_cast<int>(listSpawns.size()) < runnerCount)
        problems.push_back(fmt::format("level slot \"{}\" has {} spawn points for {} runners", slot,
                                       listSpawns.size(), std::max(runnerCount, 1)));
    for (size_t i = 0; i < listSpawns.size(); ++i)
        if (!listSpawns[i])
            problems.push_back(fmt::format("level slot \"{}\": spawn point {} is missing", slot, i));
    const PrefabsManager& prefabs = PrefabsManager::Instance();
    const int pieces = GameParameters::Instance().numberOfPiecesForLevel;
    if (prefabs.levelStartPieces.empty()) problems.push_back("the catalogue has no start piece");
    if (prefabs.levelEndPieces.empty()) problems.push_back("the catalogue has no end piece");
    // Level 1 takes the middle pieces in order; later levels draw from the list.
    const size_t needed =
        playerLevel == 1 ? static_cast<size_t>(std::max(pieces, 0)) : (pieces > 0 ? 1u : 0u);
    if (prefabs.levelPieces.size() < needed)
        problems.push_back(fmt::format("the catalogue has {} middle pieces; level {} needs {}",
                                       prefabs.levelPieces.size(), playerLevel, needed));
    return problems;
}

void LevelManager::Setup() {
    if (!PlayerDirector::instance) throw std::logic_error("LevelManager::Setup: no player profile");
    Setup(PlayerDirector::instance->level);
}

engine::GameObject& LevelManager::Place(const std::string& templateName, float distance) {
    // Pieces keep the world's axes whatever the slot's rotation; the course runs backwards.
    const engine::Vec3 at = transform().position() - transform().forward() * distance;
    engine::GameObject& piece = engine::Instantiate(templateName, at, engine::kIdentity, &transform());
    LevelPiece* root = piece.GetComponent<LevelPiece>();
    if (!root)
        throw std::logic_error(fmt::format("template \"{}\" has no LevelPiece at its root", templateName));
    for (const auto& c : root->Collectables()) collectables.push_back(c);
    levelPieces.emplace_back(root);
    return piece;
}

// Checks for one runner only, so a caller with rivals should ask Problems with its own count
// first. The check comes before anything is destroyed: when it throws, the previous course is
// still standing.
void LevelManager::Setup(int playerLevel) {
    if (const auto problems = Problems(1, playerLevel); !problems.empty())
        throw std::invalid_argument(problems.front());
    for (const auto& piece : levelPieces)
        if (piece) engine::Destroy(piece->gameObject());
    levelPieces.clear();
    collectables.clear();
    exitZone = nullptr;
    cannonAnimator = nullptr;

    const PrefabsManager& prefabs = PrefabsManager::Instance();
    const int count = GameParameters::Instance().numberOfPiecesForLevel;
    float d = 0;
    // Place receives d before the piece's length is added. A start of length 10 and two middles of
    // 20 therefore go at 0, 10 and 30, and the end piece at 50. The component needs no null check
    // because Place throws when it is missing.
    d += Place(*PickRandom(prefabs.levelStartPieces), d).GetComponent<LevelPiece>()->length;
    for (int i = 0; i < count; ++i) {
        const std::string& name =
            playerLevel == 1 ? prefabs.levelPieces[static_cast<size_t>(i)] : *PickRandom(prefabs.levelPieces);
        d += Place(name, d).GetComponent<LevelPiece>()->length;
    }
    const std::string endName = *PickRandom(prefabs.levelEndPieces);
    engine::GameObject& end = Place(endName, d);
    LevelPiece& endPiece = *end.GetComponent<LevelPiece>();
    exitZone = endPiece.exitZone;
    // The pieces are already in levelPieces when this throws, so the next Setup still removes
    // them.
    if (!exitZone) throw std::logic_error(fmt::format("end piece \"{}\" has no exit zone", endName));

    // Runs after the last Place, when the list holds the collectables of the whole course, end
    // piece included.
    for (const auto& c : collectables)
        if (c) c->Setup();

    const engine::Vec3 spawn = listSpawns[0]->position();
    exitDistance = VelmoraUtils::Distance2D(exitZone->position(), spawn);
    // Negative when the exit lies lower: a spawn at y = 4 and an exit at y = 1 give -3.
    exitHeight = exitZone->position().y - spawn.y;
}

}  // namespace game
