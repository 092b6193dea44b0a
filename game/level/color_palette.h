#pragma once
// One full set of the colours every scene shader reads (sky, floor, buildings, water, edges).
// The palettes are data: assets/palettes.json holds them as "#RRGGBB" or "#RRGGBBAA" text, and
// loading checks every palette and field, so a bad file stops the game at start-up with a message
// naming the file and the field.

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace game {

struct ColorPalette {
    std::string name;
    engine::Color skTop{1};
    engine::Color skBottom{1};
    engine::Color floorFog{1};
    engine::Color floorDark{1};
    engine::Color floorLight{1};
    engine::Color buildingBottom{1};
    engine::Color buildingTop{1};
    engine::Color waterColor1{1};
    engine::Color waterColor2{1};
    engine::Color waterColor3{1};
    engine::Color edgeLight{1};
    engine::Color edgeDark{1};

    // The colour fields in the asset's order, for loading and comparing.
    static constexpr std::array<engine::Color ColorPalette::*, 12> kColors{
        &ColorPalette::skTop,       &ColorPalette::skBottom,    &ColorPalette::floorFog,
        &ColorPalette::floorDark,   &ColorPalette::floorLight,  &ColorPalette::buildingBottom,
        &ColorPalette::buildingTop, &ColorPalette::waterColor1, &ColorPalette::waterColor2,
        &ColorPalette::waterColor3, &ColorPalette::edgeLight,   &ColorPalette::edgeDark};
    static constexpr std::array<std::string_view, 12> kColorNames{
        "skTop",       "skBottom",    "floorFog",    "floorDark",   "floorLight", "buildingBottom",
        "buildingTop", "waterColor1", "waterColor2", "waterColor3", "edgeLight",  "edgeDark"};

    // Every palette of assets/<asset>.json. Throws engine::AssetError naming the file and the field
    // for a missing or unreadable file, a bad colour, a repeated name or an empty list.
    static std::vector<std::shared_ptr<const ColorPalette>> LoadAll(std::string_view asset = "palettes");
    static std::vector<std::shared_ptr<const ColorPalette>> FromJson(const nlohmann::json& json,
                                                                     std::string_view file);
};

}  // namespace game
