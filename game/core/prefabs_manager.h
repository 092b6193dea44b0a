#pragma once
// The catalogue of templates the game instantiates at run time, by template name, loaded from
// the asset "PrefabsManager" on first use. The templates themselves are registered by content/;
// CheckTemplates() confirms, once they are, that every name in the catalogue exists.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace game {

class PrefabsManager {
  public:
    std::string VFX_FlashAppear;
    std::string VFX_Disappear;
    std::string VFX_Confetti;
    std::string mainCharacter;  // a Character template: the player's runner body
    std::string follower;       // a FollowerManager template
    std::string VFX_ConfettiExplosion;
    std::vector<std::string> levelStartPieces;  // never empty
    std::vector<std::string> levelPieces;
    std::vector<std::string> levelEndPieces;  // never empty

    static constexpr std::string_view kAssetName = "PrefabsManager";
    // Loaded from assets/PrefabsManager.json on the first call under an Engine and on any call
    // after a failed load. Throws engine::AssetError when the asset is missing or bad.
    static PrefabsManager& Instance();
    static void Unload();
    static PrefabsManager FromJson(const nlohmann::json& json, std::string_view file);

    // Throws engine::AssetError naming the file and field of the first name that no registered
    // template carries.
    void CheckTemplates() const;

  private:
    friend void LoadGameAssets();
    std::string file_;
};

// Loads and checks GameParameters and PrefabsManager, and that the catalogue's templates are
// registered. The app calls it once content/ has registered its templates; an AssetError from it
// is the "bad asset" exit.
void LoadGameAssets();

}  // namespace game
