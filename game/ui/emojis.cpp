/*
 * Builds the emoji set from JSON: FromJson reads the picture size, checks every face name and
 * wraps each in a sprite whose texture is drawn later. The constructor then fills one bag per mood
 * from the finished sets. The random pickers go through Instance, so the first of them to be
 * called may load the asset.
 */
#include "game/ui/emojis.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/texture.h"
#include "game/core/asset_cache.h"
#include "game/core/asset_reader.h"
#include "game/ui/emoji_art.h"

namespace game {

namespace {

// The name is checked here because drawing is deferred: otherwise a misspelt face would fail only
// when first shown, with no file or field to point at.
engine::ui::Sprite Picture(const AssetReader& in, std::string_view field, const std::string& name, int size) {
    const auto names = EmojiNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        std::string known;
        for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
        in.Fail(field, fmt::format("\"{}\" is not a face that can be drawn (faces: {})", name, known));
    }
    // The drawing closure below copies name and size, since it can run long after the JSON and its
    // strings are gone.
    engine::ui::Sprite sprite;
    // Drawn when first shown: most faces wait for a level's start or end, and drawing them all
    // up front would hold up the menu. Mipmapped like the interface's other pictures (one
    // compiled shader draws them all).
    sprite.texture = std::make_shared<engine::Texture2D>(
        size, size, [name, size] { return DrawEmoji(name, size); }, true);
    return sprite;
}

std::vector<engine::ui::Sprite> Set(const AssetReader& in, std::string_view field, int size) {
    const std::vector<std::string> names = in.StringList(field);
    if (names.empty()) in.Fail(field, "the set is empty; a picker needs at least one face");
    std::vector<engine::ui::Sprite> sprites;
    for (const std::string& name : names) sprites.push_back(Picture(in, field, name, size));
    return sprites;
}

}  // namespace

Emojis Emojis::FromJson(const nlohmann::json& json, std::string_view file) {
    const AssetReader in(json, std::string(file));
    // The lower bound matches the smallest size DrawEmoji accepts.
    const int size = in.Int("pictureSize", {8, 1024});
    engine::ui::Sprite dead = Picture(in, "dead", in.String("dead"), size);
    std::vector<engine::ui::Sprite> positive = Set(in, "positive", size);
    std::vector<engine::ui::Sprite> negative = Set(in, "negative", size);
    return Emojis(std::move(dead), std::move(positive), std::move(negative));
}

// The bags copy from the members, not from p and n, which have been moved from by then. This
// relies on positive and negative being declared before the bags, as members are initialised in
// declaration order.
Emojis::Emojis(engine::ui::Sprite d, std::vector<engine::ui::Sprite> p, std::vector<engine::ui::Sprite> n)
    : dead(std::move(d)),
      positive(std::move(p)),
      negative(std::move(n)),
      positiveBag_(positive),
      negativeBag_(negative) {}

Emojis& Emojis::Instance() {
    return AssetCache<Emojis>::Get();
}

engine::ui::Sprite Emojis::GetRandomPositive() {
    return Instance().positiveBag_.NextElement();
}

engine::ui::Sprite Emojis::GetRandomNegative() {
    return Instance().negativeBag_.NextElement();
}

}  // namespace game
