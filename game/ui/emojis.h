#pragma once
// The emoji pictures: one "dead" face and sets of positive and negative faces, with pickers that
// show every face of a set once before any repeats. assets/Emojis.json names the faces (drawn by
// emoji_art) and their size; it is loaded on first use and kept for the rest of the run.

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

#include "engine/ui/image.h"
#include "game/util/random_bag.h"

namespace game {

class Emojis {
  public:
    engine::ui::Sprite dead;
    std::vector<engine::ui::Sprite> positive;  // never empty
    std::vector<engine::ui::Sprite> negative;  // never empty

    static constexpr std::string_view kAssetName = "Emojis";
    // Loads the asset "Emojis" on first use under an Engine. Throws engine::AssetError naming the
    // file and field for a missing file, an unknown face, an empty set or a bad size.
    static Emojis& Instance();
    static engine::ui::Sprite GetRandomPositive();
    static engine::ui::Sprite GetRandomNegative();

    static Emojis FromJson(const nlohmann::json& json, std::string_view file);

  private:
    Emojis(engine::ui::Sprite dead, std::vector<engine::ui::Sprite> positive,
           std::vector<engine::ui::Sprite> negative);

    RandomBag<engine::ui::Sprite> positiveBag_, negativeBag_;
};

}  // namespace game
