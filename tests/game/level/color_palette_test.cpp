// Tests: game/level/color_palette.cpp
#include "game/level/color_palette.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/asset_error.h"
#include "engine/core/resources.h"

namespace game {
namespace {

using nlohmann::json;

// Two palettes count as equal only when every colour in `kColors` matches, so sharing some colours
// is fine. Names must differ as well.
TEST(ColorPaletteTest, ShippedPalettesAreManyAndAllDifferent) {
    const auto palettes = ColorPalette::LoadAll();
    ASSERT_GE(palettes.size(), 8u);
    std::set<std::string> names;
    for (size_t i = 0; i < palettes.size(); ++i) {
        names.insert(palettes[i]->name);
        // Stopping at `i` compares each pair once and never a palette with itself.
        for (size_t j = 0; j < i; ++j) {
            bool same = true;
            for (auto field : ColorPalette::kColors)
                same = same && (*palettes[i]).*field == (*palettes[j]).*field;
            EXPECT_FALSE(same) << palettes[i]->name << " repeats " << palettes[j]->name;
        }
    }
    // The set drops duplicates, so a repeated name makes it smaller than the list.
    EXPECT_EQ(names.size(), palettes.size());
}

TEST(ColorPaletteTest, ReadsColoursInTheirFields) {
    json j = engine::Resources::LoadJson("palettes");
    // Keeps one shipped entry, so the fields not edited below stay valid.
    j["palettes"] = json::array({j["palettes"][0]});
    j["palettes"][0]["floorFog"] = "#ff8000";
    j["palettes"][0]["edgeDark"] = "#00FF0080";
    const auto palettes = ColorPalette::FromJson(j, "p.json");
    ASSERT_EQ(palettes.size(), 1u);
    // Six digits give an opaque colour: ff is 255, or 1, and 80 is 128, or 128/255. With eight
    // digits the last pair is the alpha. Both letter cases are read.
    EXPECT_EQ(palettes[0]->floorFog, engine::Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(palettes[0]->edgeDark, engine::Color(0, 1, 0, 128 / 255.0f));
}

struct BadFile {
    const char* what;
    // Puts a single fault into an otherwise valid document.
    std::function<void(json&)> edit;
    const char* message;  // part of the error text
};

TEST(ColorPaletteTest, BadFilesNameTheFileAndField) {
    // The edits reach index 3, so the shipped file must have at least four palettes; on a shorter
    // list the json library would pad with nulls and cause a different error.
    const BadFile cases[] = {
        {"empty list", [](json& j) { j["palettes"] = json::array(); },
         "p.json: field `palettes`: the list is empty"},
        {"no list", [](json& j) { j.erase("palettes"); }, "p.json: field `palettes`: missing"},
        {"missing colour", [](json& j) { j["palettes"][1].erase("waterColor2"); },
         "p.json: palettes[1]: field `waterColor2`: missing"},
        {"short hex", [](json& j) { j["palettes"][0]["skTop"] = "#12345"; }, "palettes[0]: field `skTop`"},
        {"colour name", [](json& j) { j["palettes"][2]["edgeLight"] = "red"; },
         "palettes[2]: field `edgeLight`"},
        {"bad digit", [](json& j) { j["palettes"][0]["floorDark"] = "#12G456"; }, "field `floorDark`"},
        {"number", [](json& j) { j["palettes"][0]["floorDark"] = 7; },
         "field `floorDark`: expected a string"},
        {"repeated name", [](json& j) { j["palettes"][3]["name"] = j["palettes"][0]["name"]; },
         "palettes[3]: field `name`"},
    };
    for (const BadFile& c : cases) {
        // Loaded afresh for each case, so that one fault doesn't carry over into the next.
        json j = engine::Resources::LoadJson("palettes");
        c.edit(j);
        try {
            ColorPalette::FromJson(j, "p.json");
            // Reached only if nothing was thrown; it records the failure and lets the other cases
            // run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace game
