/*
 * Turns palette JSON into shared palettes that can no longer be changed. LoadAll reads the asset
 * and hands it to FromJson, which checks the list, then each entry's name and colours. Colour text
 * is parsed by a strict helper, and each failure is reported through a reader that knows the file
 * and the entry. The result is returned only when every palette has passed.
 */
#include "game/level/color_palette.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <set>

#include "engine/core/resources.h"
#include "game/core/asset_reader.h"

namespace game {

namespace {

// Strict "#RRGGBB" / "#RRGGBBAA": a typo must not turn a colour silently black.
bool ParseHexColor(std::string_view text, engine::Color& out) {
    // Only lengths 7 and 9 pass, so the digits after '#' always form whole pairs and the inner
    // loop cannot run past the end.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1, so a six-digit colour is opaque.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int value = 0;
        for (size_t k = i; k < i + 2; ++k) {
            // The cast to unsigned char matters: std::tolower is undefined for negative values,
            // which a plain char can hold for non-ASCII text.
            const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(text[k])));
            if (ch >= '0' && ch <= '9')
                value = value * 16 + (ch - '0');
            else if (ch >= 'a' && ch <= 'f')
                value = value * 16 + (ch - 'a' + 10);
            else
                return false;
        }
        // "#FF8000" gives 255, 128 and 0, stored as 1, about 0.502 and 0.
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

std::vector<std::shared_ptr<const ColorPalette>> ColorPalette::FromJson(const nlohmann::json& json,
                                                                        std::string_view file) {
    const AssetReader root(json, std::string(file));
    const nlohmann::json& list = root.Member("palettes");
    if (!list.is_array()) root.Fail("palettes", "expected an array of palettes");
    if (list.empty()) root.Fail("palettes", "the list is empty; at least one palette is needed");

    std::vector<std::shared_ptr<const ColorPalette>> palettes;
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = fmt::format("palettes[{}]", i);
        if (!list[i].is_object()) root.Fail(where, "expected an object");
        const AssetReader in(list[i], fmt::format("{}: {}", file, where));
        auto palette = std::make_shared<ColorPalette>();
        palette->name = in.String("name");
        // insert reports false when the name is already in the set, so the later of two equal
        // names is the one blamed.
        if (!names.insert(palette->name).second)
            in.Fail("name", fmt::format("\"{}\" is used by an earlier palette", palette->name));
        // Name and field are paired by index alone, so kColorNames and kColors must keep the same
        // order; a swap in one would load colours into the wrong fields.
        for (size_t c = 0; c < kColors.size(); ++c) {
            const std::string text = in.String(kColorNames[c]);
            if (!ParseHexColor(text, (*palette).*kColors[c]))
                in.Fail(kColorNames[c],
                        fmt::format("\"{}\" is not a colour of the form #RRGGBB or #RRGGBBAA", text));
        }
        palettes.push_back(std::move(palette));
    }
    return palettes;
}

std::vector<std::shared_ptr<const ColorPalette>> ColorPalette::LoadAll(std::string_view asset) {
    return FromJson(engine::Resources::LoadJson(asset), fmt::format("{}.json", asset));
}

}  // namespace game
