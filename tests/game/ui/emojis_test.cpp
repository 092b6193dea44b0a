// Tests: game/ui/emojis.cpp
#include "game/ui/emojis.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/asset_error.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "game/ui/emoji_art.h"

namespace game {
namespace {

using nlohmann::json;

// Checks the emoji set: its random pickers, its late drawing and its refusal of bad assets. The
// first test uses the shared Emojis::Instance under a live engine. The others load the shipped
// "Emojis" document, edit it in memory and build a set with FromJson, so the shared instance is
// not touched.
TEST(EmojisTest, EachPickerDealsEveryFaceOncePerPass) {
    engine::Engine engine;
    const Emojis& emojis = Emojis::Instance();
    EXPECT_TRUE(emojis.dead.texture);
    const std::pair<size_t, std::function<engine::ui::Sprite()>> pickers[] = {
        {emojis.positive.size(), &Emojis::GetRandomPositive},
        {emojis.negative.size(), &Emojis::GetRandomNegative},
    };
    for (const auto& [count, pick] : pickers) {
        // With a single face the check on repeats would prove nothing.
        ASSERT_GE(count, 2u);
        // The second pass shows that a used-up set is dealt again in full.
        for (int pass = 0; pass < 2; ++pass) {
            std::set<const engine::Texture*> seen;
            // Faces are told apart by texture address, so a repeat within the pass makes the set
            // smaller than the count.
            for (size_t i = 0; i < count; ++i) seen.insert(pick().texture.get());
            EXPECT_EQ(seen.size(), count);
        }
    }
    EXPECT_EQ(&Emojis::Instance(), &emojis);  // loaded once
}

// Drawn when first shown, not when loaded, and then as the asset names them.
TEST(EmojisTest, FacesAreDrawnWhenFirstShownAsNamed) {
    json j = engine::Resources::LoadJson("Emojis");
    j["pictureSize"] = 16;
    j["dead"] = "dizzy";
    j["positive"] = {"grin", "wow"};
    const Emojis emojis = Emojis::FromJson(j, "Emojis.json");
    // The cast is unchecked and relies on these sprites holding a Texture2D.
    const auto texture = [](const engine::ui::Sprite& s) {
        return static_cast<const engine::Texture2D&>(*s.texture);
    };
    const std::pair<const engine::ui::Sprite*, const char*> faces[] = {
        {&emojis.dead, "dizzy"}, {&emojis.positive[0], "grin"}, {&emojis.positive[1], "wow"}};
    // A loop of its own, so that all faces are seen unpainted before the next loop asks for pixels
    // and causes the drawing.
    for (const auto& [sprite, name] : faces) EXPECT_FALSE(texture(*sprite).painted()) << name;
    for (const auto& [sprite, name] : faces) {
        EXPECT_EQ(texture(*sprite).width(), 16);
        EXPECT_EQ(texture(*sprite).pixels().rgba, DrawEmoji(name, 16).rgba) << name;
    }
}

TEST(EmojisTest, BadAssetsNameTheField) {
    const std::pair<std::function<void(json&)>, const char*> cases[] = {
        {[](json& j) { j["positive"] = json::array(); }, "field `positive`: the set is empty"},
        {[](json& j) { j["negative"][0] = "wink"; }, "field `negative`: \"wink\""},
        {[](json& j) { j["dead"] = "zombie"; }, "field `dead`"},
        {[](json& j) { j["pictureSize"] = 2; }, "field `pictureSize`"},
    };
    for (const auto& [edit, message] : cases) {
        json j = engine::Resources::LoadJson("Emojis");
        // Set before the edit, so that the case with a size of 2 can overwrite it.
        j["pictureSize"] = 16;  // small pictures keep the test quick
        edit(j);
        try {
            Emojis::FromJson(j, "Emojis.json");
            ADD_FAILURE() << message << ": accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace game
