// Tests: game/ui/texts.cpp
#include "game/ui/texts.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/asset_error.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/render/font.h"
#include "game/core/events_manager.h"

namespace game {
namespace {

using nlohmann::json;

TEST(TextsTest, EveryShippedTableLoadsAndTheFontsDrawEveryCharacterOfIt) {
    engine::Engine engine;
    const auto& languages = Texts::Languages();
    // A language added to the game has to be counted here too.
    ASSERT_EQ(languages.size(), 6u);
    EXPECT_EQ(languages.front().code, "en");
    for (const Language& language : languages) {
        // Get answers in the current language, so the switch has to come first.
        Texts::SetCurrent(language.code);
        for (const std::string& key : {std::string("menu.play"), std::string("settings.title")}) {
            EXPECT_FALSE(Texts::Get(key).empty()) << language.code << " " << key;
        }
        // Get covers two keys only, so the file is read again as plain JSON to gather the
        // characters of every text. The language's own name joins them.
        const auto json = engine::Resources::LoadJson("texts/" + language.code);
        std::u32string all = engine::DecodeUtf8(language.name);
        for (const auto& [key, value] : json.items()) all += engine::DecodeUtf8(value.get<std::string>());
        for (char32_t c : all) {
            // A line break is part of some texts, such as the level label, and has no glyph to
            // draw.
            if (c == U'\n') continue;
            EXPECT_TRUE(engine::Font::Default()->HasGlyph(c)) << language.code << " U+" << std::hex << int(c);
            EXPECT_TRUE(engine::Font::DefaultBold()->HasGlyph(c))
                << language.code << " U+" << std::hex << int(c);
        }
    }
}

TEST(TextsTest, EnglishStaysTheGamesOwnWordsAndFormatFillsPlaceholders) {
    engine::Engine engine;
    EXPECT_EQ(Texts::Current(), "en");
    EXPECT_EQ(Texts::Get("countdown.go"), "Go!");
    // The break before the number belongs to the text; only the placeholder is replaced.
    EXPECT_EQ(Texts::Format("menu.level", {{"level", "12"}}), "Level \n12");
    Texts::SetCurrent("ru");
    EXPECT_EQ(Texts::Format("menu.level", {{"level", "12"}}), "Уровень \n12");
    // A placeholder without a value throws instead of staying in the text.
    EXPECT_THROW(Texts::Format("menu.level", {}), std::invalid_argument);
    EXPECT_THROW(Texts::Get("no.such.key"), std::out_of_range);
}

TEST(TextsTest, AChangeOfLanguageIsCastOnceAndAnUnknownCodeIsRefused) {
    engine::Engine engine;
    int casts = 0;
    EventsManager::OnChangeLanguage().Subscribe(EventsManager::ActionEvent([&casts] { ++casts; }));
    Texts::SetCurrent("de");
    Texts::SetCurrent("de");  // no change, nothing to redo
    EXPECT_EQ(casts, 1);
    EXPECT_EQ(Texts::Get("menu.play"), "SPIELEN");
    EXPECT_THROW(Texts::SetCurrent("xx"), std::invalid_argument);
    // The refused code leaves the earlier language in place.
    EXPECT_EQ(Texts::Current(), "de");
    // Codes are compared whole: the language part alone does not find a regional one.
    EXPECT_TRUE(Texts::IsKnown("pt-BR"));
    EXPECT_FALSE(Texts::IsKnown("pt"));
}

// Each table below has one fault, so the message expected does not depend on the order in which
// the checks run.
TEST(TextsTest, ATableThatDiffersFromEnglishFailsNamingTheFileAndTheKey) {
    // English has {level} before {count}, yet the messages list {count} first: the placeholders
    // are compared as sorted names, so a translation may place them in any order.
    const Texts::Table english = Texts::ParseReference(
        json{{"title", "PLAY"}, {"level", "Level {level} of {count}"}}, "texts/en.json");
    struct Case {
        json table;
        std::string message;
    } cases[] = {
        {json{{"title", "JOUER"}}, "texts/xx.json: key `level`: missing"},
        {json{{"title", "JOUER"}, {"level", "{level}/{count}"}, {"extra", "?"}},
         "texts/xx.json: key `extra`: unknown key"},
        {json{{"title", 3}, {"level", "{level}/{count}"}},
         "texts/xx.json: key `title`: must be a text (got number)"},
        {json{{"title", "JOUER"}, {"level", "{level}/{total}"}},
         "texts/xx.json: key `level`: placeholders {level} {total} must be those of English {count} {level}"},
        {json{{"title", "JOUER"}, {"level", "{level}"}},
         "texts/xx.json: key `level`: placeholders {level} must be those of English {count} {level}"},
        {json{{"title", "JOUER {"}, {"level", "{level}/{count}"}},
         "texts/xx.json: key `title`: a '{' opens no {name} placeholder"},
        {json{{"title", "JOUER}"}, {"level", "{level}/{count}"}},
         "texts/xx.json: key `title`: a '}' closes no placeholder"},
        {json::array({"JOUER"}), "texts/xx.json: must be an object of key: text"},
    };
    for (const Case& c : cases) {
        try {
            Texts::Parse(c.table, english, "texts/xx.json");
            // A table that parses without an exception would skip the comparison in the handler,
            // so it is reported as a failure here.
            ADD_FAILURE() << "accepted " << c.table.dump();
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The same keys and placeholders in any order pass.
    const Texts::Table french = Texts::Parse(json{{"level", "{count} : niveau {level}"}, {"title", "JOUER"}},
                                             english, "texts/fr.json");
    EXPECT_EQ(french.at("level"), "{count} : niveau {level}");
}

}  // namespace
}  // namespace game
