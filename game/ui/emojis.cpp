#include "game/ui/emojis.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "game/core/asset_reader.h"
#include "game/ui/emoji_art.h"
#include "game/util/random_bag.h"

namespace game {

namespace {

std::unique_ptr<Emojis> _instance;
std::optional<RandomBag<engine::ui::Sprite>> positiveBag, negativeBag;

engine::ui::Sprite Picture(const AssetReader& in, std::string_view field, const std::string& name, int size) {
    const auto names = EmojiNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        std::string known;
        for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
        in.Fail(field, fmt::format("\"{}\" is not a face that can be drawn (faces: {})", name, known));
    }
    engine::ui::Sprite sprite;
    sprite.texture = std::make_shared<engine::Texture2D>(DrawEmoji(name, size));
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
    const int size = in.Int("pictureSize", {8, 1024});
    Emojis emojis;
    emojis.dead = Picture(in, "dead", in.String("dead"), size);
    emojis.positive = Set(in, "positive", size);
    emojis.negative = Set(in, "negative", size);
    return emojis;
}

Emojis& Emojis::Instance() {
    if (!_instance) {
        auto loaded =
            std::make_unique<Emojis>(FromJson(engine::Resources::LoadJson("Emojis"), "Emojis.json"));
        positiveBag.emplace(loaded->positive);
        negativeBag.emplace(loaded->negative);
        _instance = std::move(loaded);
    }
    return *_instance;
}

engine::ui::Sprite Emojis::GetRandomPositive() {
    Instance();
    return positiveBag->NextElement();
}

engine::ui::Sprite Emojis::GetRandomNegative() {
    Instance();
    return negativeBag->NextElement();
}

}  // namespace game
