// Tests: game/core/game_parameters.cpp, game/core/asset_reader.cpp, game/core/prefabs_manager.cpp
#include "game/core/game_parameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "content/characters.h"
#include "engine/core/asset_error.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "game/core/prefabs_manager.h"
#include "game/runner/character.h"

namespace game {
namespace {

using nlohmann::json;

// Covers how the GameParameters record is loaded, cached, edited and validated, together with the
// random character draw and the template check of PrefabsManager. Validation tests load a shipped
// JSON asset, change one field and pass the result to FromJson, so a rejection can only come from
// that change. Instance() hands out one shared record per Engine, while FromJson builds a separate
// one that needs no Engine.
TEST(GameParametersTest, ShippedAssetLoadsAndHasPlayableValues) {
    engine::Engine engine;
    const GameParameters& p = GameParameters::Instance();
    EXPECT_EQ(&p, &GameParameters::Instance());  // cached
    EXPECT_GT(p.JumpLength(), 0);
    EXPECT_NE(p.jumpHeight, p.jumpHeightHolding);
    EXPECT_FALSE(p.iaNames.empty());
    // One hop per loop, however far along the course.
    for (double loop : {0.0, 1.0, 37.0, 12345.0}) {
        // The curve gives height as a fraction of the hop: 0 at whole loops and 1 halfway between
        // them, so 37.5 is the top of the 38th hop.
        EXPECT_NEAR(p.jumpCurve.Evaluate(loop), 0, 1e-5);
        EXPECT_NEAR(p.jumpCurve.Evaluate(loop + 0.5), 1, 1e-5);
    }
}

// The debug tools write into the shared record: that must end with the run that made it.
TEST(GameParametersTest, EditsToTheRecordEndWithTheirEngineOrAnUnload) {
    // Declared outside the Engine's scope so that the value read in the first run can be compared
    // with what the second run loads.
    float shipped = 0;
    {
        engine::Engine engine;
        shipped = GameParameters::Instance().speedDrag;
        // The two edits use different offsets, so a failure tells which one leaked: +1 must be
        // dropped by Unload, +2 by the end of the Engine.
        GameParameters::Instance().speedDrag = shipped + 1;
        GameParameters::Unload();
        EXPECT_EQ(GameParameters::Instance().speedDrag, shipped);
        GameParameters::Instance().speedDrag = shipped + 2;
    }
    engine::Engine engine;
    EXPECT_EQ(GameParameters::Instance().speedDrag, shipped);
}

TEST(GameParametersTest, JumpLengthRandomNameAndGeneratedNames) {
    json j = engine::Resources::LoadJson("GameParameters");
    j["jumpDuration"] = 1;
    j["speedForward"] = 10;
    j["iaNames"] = {"Solo"};
    GameParameters p = GameParameters::FromJson(j, "test.json");
    // A jumpDuration of 1 at a speedForward of 10 gives a length of 10.
    EXPECT_FLOAT_EQ(p.JumpLength(), 10);
    engine::Engine engine;  // the shared random stream
    // With a single name in the list each draw must return it, so an index past the end would show
    // here.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p.GetRandomName(), "Solo");
    // Generated names count up from zero and are padded to three digits; a count of 0 gives an
    // empty list.
    EXPECT_EQ(GameParameters::GenerateRandomCharacters(3), (std::vector<std::string>{"000", "001", "002"}));
    EXPECT_TRUE(GameParameters::GenerateRandomCharacters(0).empty());
}

// The draw is made from the registered templates, so before any character is registered there is
// nothing to return and the result is nullopt.
TEST(GameParametersTest, LoadRandomCharacterDrawsABodyFromTheCharactersFolder) {
    engine::Engine engine;
    EXPECT_EQ(GameParameters::LoadRandomCharacter(), std::nullopt);
    // Both names begin with "Characters" but lack the slash after it. A match on the bare prefix
    // would let them into the drawn set and break the comparison below.
    for (const char* outside : {"Characters", "CharactersExtra"})  // beside the folder, not in it
        engine::Engine::current().service<engine::Templates>().Register(outside, [](engine::GameObject&) {});
    content::RegisterCharacterTemplates();
    std::set<std::string> drawn;
    // If both bodies are equally likely, 40 draws miss one of them with a chance of about 2 in
    // 10^12, so the exact comparison of the set is stable.
    for (int i = 0; i < 40; ++i) drawn.insert(GameParameters::LoadRandomCharacter().value());
    EXPECT_EQ(drawn, (std::set<std::string>{"Characters/OfficeMan", "Characters/Runner"}));
    for (const std::string& name : drawn)
        EXPECT_NE(engine::Instantiate(name).GetComponent<Character>(), nullptr);
}

// `what` labels the case and becomes its test name, `edit` breaks one field of the shipped JSON,
// and `message` is the whole error text expected.
struct BadFile {
    const char* what;
    std::function<void(json&)> edit;
    const char* message;
};

class GameParametersValidation : public ::testing::TestWithParam<BadFile> {};

// The message is compared in full, so changing a limit or the wording in the validation means
// changing the matching row below.
TEST_P(GameParametersValidation, RejectsWithAMessageNamingFileAndField) {
    json j = engine::Resources::LoadJson("GameParameters");
    GetParam().edit(j);
    try {
        GameParameters::FromJson(j, "tuning.json");
        // Reached only if FromJson did not throw. An exception of another type is not caught here
        // and fails the test as well.
        FAIL() << "accepted " << GetParam().what;
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Some rows lean on the shipped asset. "equal hop heights" expects a limit of 4 because the
// asset's jumpHeight is 3 and the high hop must be at least 1 more; retuning that height changes
// the message. The curve rows that edit keys[1] need a curve with at least two keys.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, GameParametersValidation,
    ::testing::Values(
        BadFile{"missing field", [](json& j) { j.erase("speedForward"); },
                "tuning.json: field `speedForward`: missing"},
        BadFile{"string for a number", [](json& j) { j["jumpHeight"] = "3"; },
                "tuning.json: field `jumpHeight`: expected a number, got a string"},
        BadFile{"float for an int", [](json& j) { j["numberOfPiecesForLevel"] = 2.5; },
                "tuning.json: field `numberOfPiecesForLevel`: expected an integer, got a number"},
        BadFile{"number for a bool", [](json& j) { j["useCountdown"] = 1; },
                "tuning.json: field `useCountdown`: expected a boolean, got a number"},
        BadFile{"unknown control type", [](json& j) { j["controlType"] = "Tilt"; },
                "tuning.json: field `controlType`: \"Tilt\" is not ChangeSpeed or ChangePosition"},
        BadFile{"a name that is not a string",
                [](json& j) {
                    // Elements are counted from zero, so the number 3 is reported as element 1.
                    j["iaNames"] = {"A", 3};
                },
                "tuning.json: field `iaNames`: element 1 is a number, expected a string"},
        BadFile{"equal hop heights", [](json& j) { j["jumpHeightHolding"] = j["jumpHeight"]; },
                "tuning.json: field `jumpHeightHolding`: must be at least jumpHeight + 1 (4) (got 3)"},
        BadFile{"zero high-hop multiplier", [](json& j) { j["highJumpDurationMultiplier"] = 0; },
                "tuning.json: field `highJumpDurationMultiplier`: must be from 0.1 to 10 (got 0)"},
        BadFile{"zero ease time", [](json& j) { j["slowdownEaseTime"] = 0; },
                "tuning.json: field `slowdownEaseTime`: must be from 0.01 to 10 (got 0)"},
        BadFile{"negative jump duration", [](json& j) { j["jumpDuration"] = -0.5; },
                "tuning.json: field `jumpDuration`: must be from 0.05 to 10 (got -0.5)"},
        BadFile{"zero forward speed", [](json& j) { j["speedForward"] = 0; },
                "tuning.json: field `speedForward`: must be from 0.1 to 30 (got 0)"},
        BadFile{"no rival names", [](json& j) { j["iaNames"] = json::array(); },
                "tuning.json: field `iaNames`: must hold at least one name"},
        BadFile{"slow motion that freezes time", [](json& j) { j["slowdownTimeScale"] = 0.001; },
                "tuning.json: field `slowdownTimeScale`: must be from 0.01 to 10 (got 0.001)"},
        BadFile{"zero hold time", [](json& j) { j["maxJumpHoldTime"] = 0; },
                "tuning.json: field `maxJumpHoldTime`: must be from 0.05 to 10 (got 0)"},
        BadFile{"dead zone of the whole stick", [](json& j) { j["deadzone"] = 1; },
                "tuning.json: field `deadzone`: must be from 0 to 0.99 (got 1)"},
        BadFile{
            "hop curve without keys", [](json& j) { j["jumpCurve"]["keys"] = json::array(); },
            "tuning.json: field `jumpCurve`: must have keys from time 0 to time 1 and postWrap \"loop\" (one "
            "hop per loop)"},
        BadFile{"a hop curve key far above the hop",
                [](json& j) { j["jumpCurve"]["keys"][1]["value"] = 1e30; },
                "tuning.json: field `jumpCurve`: key values must be from 0 to 2 (got 1e+30)"},
        BadFile{"hop curve key without a value", [](json& j) { j["jumpCurve"]["keys"][1].erase("value"); },
                "tuning.json: field jumpCurve.keys[1].value: missing"},
        BadFile{"zero snaking factor", [](json& j) { j["snakingFactor"] = 0; },
                "tuning.json: field `snakingFactor`: must be from 0.1 to 100 (got 0)"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "no
        // rival names" becomes "no_rival_names". Labels must still differ after this replacement,
        // as duplicate test names are refused.
        std::string name = info.param.what;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Reading the catalogue and resolving its names are separate steps: FromJson accepts names that
// have no template, and CheckTemplates looks them up later.
TEST(PrefabsManagerTest, CatalogueNamesMustBeRegisteredTemplates) {
    engine::Engine engine;  // with no template registered
    json j = engine::Resources::LoadJson("PrefabsManager");
    PrefabsManager p = PrefabsManager::FromJson(j, "catalogue.json");
    try {
        p.CheckTemplates();
        FAIL() << "missing templates were not reported";
    } catch (const engine::AssetError& e) {
        // No template is registered at all, yet a single field is reported: the check stops at the
        // first missing name.
        EXPECT_EQ(
            std::string(e.what()),
            "catalogue.json: field `VFX_FlashAppear`: no template named \"VFX_FlashAppear\" is registered");
    }
    // An empty list of end pieces is refused by FromJson itself, before any template lookup.
    j["levelEndPieces"] = json::array();
    EXPECT_THROW(PrefabsManager::FromJson(j, "catalogue.json"), engine::AssetError);
}

}  // namespace
}  // namespace game
