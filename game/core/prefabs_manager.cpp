/*
 * Reads the names of the templates the game uses and checks them against the registered ones.
 * FromJson checks the asset by itself, CheckTemplates looks its names up in the current Engine,
 * and LoadGameAssets runs both and compares the record with GameParameters. The templates must
 * therefore be registered before LoadGameAssets is called.
 */
#include "game/core/prefabs_manager.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/templates.h"
#include "game/core/asset_cache.h"
#include "game/core/asset_reader.h"
#include "game/core/game_parameters.h"

namespace game {

PrefabsManager PrefabsManager::FromJson(const nlohmann::json& json, std::string_view file) {
    const AssetReader in(json, std::string(file));
    PrefabsManager p;
    // Kept in the record because the later checks run without the reader and still name the asset
    // in their messages.
    p.file_ = in.file();
    p.VFX_FlashAppear = in.String("VFX_FlashAppear");
    p.VFX_Disappear = in.String("VFX_Disappear");
    p.VFX_Confetti = in.String("VFX_Confetti");
    p.mainCharacter = in.String("mainCharacter");
    p.follower = in.String("follower");
    p.VFX_ConfettiExplosion = in.String("VFX_ConfettiExplosion");
    p.levelStartPieces = in.StringList("levelStartPieces");
    // May be empty at this point: whether that is a fault depends on numberOfPiecesForLevel in the
    // other asset, so LoadGameAssets decides it.
    p.levelPieces = in.StringList("levelPieces");
    p.levelEndPieces = in.StringList("levelEndPieces");
    // A level draws one start and one end piece at random: neither list may be empty.
    if (p.levelStartPieces.empty()) in.Fail("levelStartPieces", "must name at least one template");
    if (p.levelEndPieces.empty()) in.Fail("levelEndPieces", "must name at least one template");
    return p;
}

PrefabsManager& PrefabsManager::Instance() {
    return AssetCache<PrefabsManager>::Get();
}

void PrefabsManager::Unload() {
    AssetCache<PrefabsManager>::Unload();
}

void PrefabsManager::CheckTemplates() const {
    const auto& templates = engine::Engine::current().service<engine::Templates>();
    // Throws at the first unknown name, so one call reports one missing template even when several
    // are.
    auto check = [&](std::string_view field, const std::string& name) {
        if (!templates.Has(name))
            throw engine::AssetError(
                fmt::format("{}: field `{}`: no template named \"{}\" is registered", file_, field, name));
    };
    check("VFX_FlashAppear", VFX_FlashAppear);
    check("VFX_Disappear", VFX_Disappear);
    check("VFX_Confetti", VFX_Confetti);
    check("mainCharacter", mainCharacter);
    check("follower", follower);
    check("VFX_ConfettiExplosion", VFX_ConfettiExplosion);
    for (const auto& name : levelStartPieces) check("levelStartPieces", name);
    for (const auto& name : levelPieces) check("levelPieces", name);
    for (const auto& name : levelEndPieces) check("levelEndPieces", name);
}

// Both records are loaded before the test that compares them: numberOfPiecesForLevel 5 with no
// levelPieces fails, while 0 with none passes.
void LoadGameAssets() {
    const GameParameters& parameters = GameParameters::Instance();
    const PrefabsManager& prefabs = PrefabsManager::Instance();
    if (parameters.numberOfPiecesForLevel > 0 && prefabs.levelPieces.empty())
        throw engine::AssetError(
            fmt::format("{}: field `levelPieces`: is empty, but numberOfPiecesForLevel is {}", prefabs.file_,
                        parameters.numberOfPiecesForLevel));
    prefabs.CheckTemplates();
}

}  // namespace game
