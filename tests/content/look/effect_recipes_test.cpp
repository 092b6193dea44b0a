// Tests: content/look/effect_recipes.cpp, content/look/effects_look.cpp
#include "content/look/effect_recipes.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "content/look/effects_look.h"
#include "engine/core/asset_error.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace content::look {
namespace {

using engine::Color;
using nlohmann::json;

// Every effect with one plain system; the cases change what they test.
json Fixture() {
    // The plain system gives a burst and no rateOverTime, because a recipe takes exactly one of
    // the two. Cases that need a rate have to erase the burst first.
    const json plain = {{"look", "glow"},
                        {"duration", 0.5},
                        {"burst", 3},
                        {"startLifetime", {0.4, 0.4}},
                        {"startSpeed", {1, 1}},
                        {"startSize", {0.2, 0.2}},
                        {"startColor", {1, 1, 1, 1}},
                        {"fadeOutFrom", 0.5}};
    json j;
    // A file must hold all seven effects and no other name, so each one gets an entry here even
    // when a test looks at only one of them.
    for (const char* name : {"FlashAppear", "Disappear", "Confetti", "ConfettiExplosion", "CoinSparkle",
                             "GateBurst", "TargetBurst"})
        j[name] = json::array({plain});
    return j;
}

// Confetti gets two systems: index 0 stays plain and shows the defaults, while index 1 sets nearly
// every field to a value that differs from its default, so a field that is not read shows up as a
// mismatch.
TEST(EffectRecipesTest, ReadsEachFieldAndFillsTheRest) {
    json j = Fixture();
    // This system emits by rate, so it has to give maxParticles itself and leave burst out.
    j["Confetti"].push_back(json::parse(R"({
        "look": "paper", "space": "local", "shape": "cone", "shapeAngle": 30, "shapeRadius": 0.3,
        "turn": [-90, 0, 0], "duration": 1.2, "rateOverTime": 30, "maxParticles": 60,
        "startLifetime": [0.97999996, 1.4], "startSpeed": [7, 11], "startSize": [0.18, 0.32],
        "startRotation": [0, 360], "sizeAtEnd": 0.3, "gravityModifier": -0.05,
        "startColor": [0.55, 0.8, 1, 0.25], "startColorMax": {"piece": 0.6}, "fadeOutFrom": 0.75})"));
    const EffectRecipes recipes = EffectRecipes::FromJson(j, "e.json");

    ASSERT_EQ(recipes.Of(Effect::Confetti).size(), 2u);
    const ParticleRecipe& full = recipes.Of(Effect::Confetti)[1];
    const engine::ParticleSettings& s = full.settings;
    EXPECT_EQ(full.look, ParticleLook::Paper);
    EXPECT_EQ(s.simulationSpace, engine::SimulationSpace::Local);
    EXPECT_EQ(s.shape, engine::EmitterShape::Cone);
    EXPECT_EQ(s.shapeAngle, 30);
    EXPECT_EQ(s.shapeRadius, 0.3f);
    EXPECT_EQ(full.turn, engine::Vec3(-90, 0, 0));
    // The JSON has no field for looping; a recipe's system plays once for its duration.
    EXPECT_FALSE(s.looping);
    EXPECT_EQ(s.duration, 1.2f);
    EXPECT_EQ(s.rateOverTime, 30);
    EXPECT_TRUE(s.bursts.empty());
    EXPECT_EQ(s.maxParticles, 60);
    // The file's decimals give the very floats the effects were tuned with.
    EXPECT_EQ(s.startLifetime.min, 1.4f * 0.7f);
    EXPECT_EQ(s.startLifetime.max, 1.4f);
    EXPECT_EQ(s.startSpeed.min, 7);
    EXPECT_EQ(s.startSpeed.max, 11);
    EXPECT_EQ(s.startSize.min, 0.18f);
    EXPECT_EQ(s.startRotation.max, 360);
    EXPECT_EQ(s.sizeAtEnd, 0.3f);
    EXPECT_EQ(s.gravityModifier, -0.05f);
    // For takes the colour of the piece. Passing black with zero alpha and still getting the
    // listed channels back shows that a fixed colour ignores the piece.
    EXPECT_EQ(full.startColor.For(Color(0)), Color(0.55f, 0.8f, 1, 0.25f));
    // Giving startColorMax is what turns the random pick between two colours on; the plain system
    // leaves it out and gets false.
    EXPECT_TRUE(s.randomStartColor);
    // The piece form moves each colour channel that share of the way to white and keeps alpha.
    // With 0.6, red 0.5 becomes 0.5 + 0.5 * 0.6 = 0.8, green 0 becomes 0.6, blue 1 stays 1, and
    // alpha stays 0.5.
    EXPECT_EQ(full.startColorMax.For(Color(0.5f, 0, 1, 0.5f)), Color(0.8f, 0.6f, 1, 0.5f));
    // fadeOutFrom becomes colour keys over the particle's life. The key at 0.75 is still opaque
    // white and the last one is white with alpha 0, so the particle keeps its full colour for
    // three quarters of its life and fades in the last quarter.
    ASSERT_EQ(s.colorOverLifetime.size(), 3u);
    EXPECT_EQ(s.colorOverLifetime[1].time, 0.75f);
    EXPECT_EQ(s.colorOverLifetime[1].color, Color(1));
    EXPECT_EQ(s.colorOverLifetime[2].color, Color(1, 1, 1, 0));

    // What the plain system leaves out.
    const ParticleRecipe& plain = recipes.Of(Effect::Confetti)[0];
    const engine::ParticleSettings& p = plain.settings;
    EXPECT_EQ(p.simulationSpace, engine::SimulationSpace::World);
    EXPECT_EQ(p.shape, engine::EmitterShape::Sphere);
    EXPECT_EQ(p.shapeRadius, 0.5f);
    EXPECT_EQ(plain.turn, engine::Vec3(0));
    // The single number 3 turns into one burst of three particles at time 0.
    ASSERT_EQ(p.bursts.size(), 1u);
    EXPECT_EQ(p.bursts[0].time, 0);
    EXPECT_EQ(p.bursts[0].count, 3);
    // With a burst the cap comes from the burst's own count, which is why a file that gives both
    // burst and maxParticles is refused.
    EXPECT_EQ(p.maxParticles, 3);
    EXPECT_EQ(p.rateOverTime, 0);
    EXPECT_EQ(p.startLifetime.min, 0.4f);
    EXPECT_EQ(p.startLifetime.max, 0.4f);
    EXPECT_EQ(p.startRotation.max, 0);
    // An end size of 1 means the particle keeps its starting size.
    EXPECT_EQ(p.sizeAtEnd, 1);
    EXPECT_EQ(p.gravityModifier, 0);
    EXPECT_FALSE(p.randomStartColor);
    EXPECT_EQ(plain.startColor.For(Color(0.2f)), Color(1));
}

// One way to break a good file and the error it must cause. The edit works on a fresh fixture, so
// it has to make only its own change.
struct BadFile {
    const char* what;
    std::function<void(json&)> edit;
    const char* message;  // part of the error text
};

TEST(EffectRecipesTest, BadFilesNameTheFileAndField) {
    // Builds an edit that overwrites one field of the effect's first system. It captures by value
    // because the returned function runs after this call has ended. Indexing a JSON object with an
    // absent key adds it, so the same helper also makes the unknown field and the fields the
    // fixture leaves out.
    const auto set = [](const char* effect, const char* field, json value) {
        return [=](json& j) { j[effect][0][field] = value; };
    };
    // The text tells at which level the fault was found. A fault in the list of effects reads
    // "e.json: field `GateBurst[0]`", while one inside a system puts the system before the field,
    // as in "e.json: TargetBurst[0]: field `duration`". Range messages also end with the value
    // that was given.
    const BadFile cases[] = {
        {"missing effect", [](json& j) { j.erase("CoinSparkle"); }, "e.json: field `CoinSparkle`: missing"},
        {"unknown effect", [](json& j) { j["Sparkle"] = j["CoinSparkle"]; },
         "e.json: field `Sparkle`: is not an effect"},
        {"no systems", [](json& j) { j["Disappear"] = json::array(); },
         "field `Disappear`: expected an array"},
        {"system not an object", [](json& j) { j["GateBurst"][0] = 7; },
         "e.json: field `GateBurst[0]`: expected an object"},
        {"missing field", [](json& j) { j["TargetBurst"][0].erase("duration"); },
         "e.json: TargetBurst[0]: field `duration`: missing"},
        {"unknown field", set("FlashAppear", "sizeAtTheEnd", 2),
         "e.json: FlashAppear[0]: field `sizeAtTheEnd`: is not a field"},
        {"out of range", set("CoinSparkle", "startSpeed", {0, 500}),
         "CoinSparkle[0]: field `startSpeed`: must be from 0 to 100 (got 500)"},
        {"out of range in a pair", set("CoinSparkle", "startSize", {0.1, 50}),
         "field `startSize`: must be from 0.01 to 10 (got 50)"},
        {"wrong type", set("Disappear", "duration", "long"),
         "field `duration`: expected a number, got a string"},
        {"low above high", set("Disappear", "startLifetime", {0.8, 0.2}),
         "field `startLifetime`: the low end 0.8 is above the high end 0.2"},
        {"a bare number", set("Disappear", "startSpeed", 2), "field `startSpeed`: expected [low, high]"},
        {"three ends", set("Disappear", "startSpeed", {1, 2, 3}), "field `startSpeed`: expected [low, high]"},
        {"unknown look", set("Confetti", "look", "neon"),
         "field `look`: \"neon\" is not one of glow, soft, paper"},
        {"unknown space", set("Confetti", "space", "screen"),
         "field `space`: \"screen\" is not one of world"},
        {"burst not whole", set("Confetti", "burst", 2.5), "field `burst`: expected an integer"},
        {"empty burst", set("Confetti", "burst", 0), "field `burst`: must be from 1 to 1000"},
        {"burst and rate", set("Confetti", "rateOverTime", 10),
         "field `burst`: give a burst or a rateOverTime"},
        {"neither burst nor rate", [](json& j) { j["Confetti"][0].erase("burst"); },
         "field `burst`: give a burst or a rateOverTime"},
        {"rate with no cap",
         [](json& j) {
             // The burst has to go first: with both in place the system would break the rule of a
             // burst or a rate, not the one about the missing cap.
             j["Confetti"][0].erase("burst");
             j["Confetti"][0]["rateOverTime"] = 10;
         },
         "field `maxParticles`: missing"},
        {"cap on a burst", set("Confetti", "maxParticles", 10),
         "field `maxParticles`: goes with rateOverTime"},
        {"three channels", set("GateBurst", "startColor", {1, 1, 1}),
         "field `startColor`: expected [r, g, b, a]"},
        {"bright channel", set("GateBurst", "startColorMax", {1, 2, 1, 1}),
         "field `startColorMax`: must be from 0 to 1 (got 2)"},
        {"piece too light", set("GateBurst", "startColor", {{"piece", 1.5}}),
         "field `startColor.piece`: must be from 0 to 1 (got 1.5)"},
        {"piece and more", set("GateBurst", "startColor", {{"piece", 0}, {"alpha", 1}}),
         "field `startColor`: expected [r, g, b, a] or {\"piece\": lighter}"},
        {"short turn", set("GateBurst", "turn", {-90, 0}), "field `turn`: expected [x, y, z]"},
        {"fade past the end", set("GateBurst", "fadeOutFrom", 1.5),
         "field `fadeOutFrom`: must be from 0 to 1"},
    };
    for (const BadFile& c : cases) {
        // Each case starts from a new fixture, so an edit that erases or replaces something cannot
        // reach the next case.
        json j = Fixture();
        c.edit(j);
        try {
            EffectRecipes::FromJson(j, "e.json");
            // Reached only when FromJson did not throw. The failure is recorded without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::AssetError& e) {
            // The message only has to occur somewhere in the error text, so a case may leave out
            // the file name or the ending. An exception of another type is not caught here and
            // fails the test as well.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// The builder takes the shipped recipes as they are, colours bursts with their piece and gives a
// turned system an object of its own.
TEST(EffectRecipesTest, BuildEffectWiresTheShippedRecipes) {
    engine::Engine engine;
    // The expected values below are read from the shipped recipes, so most retuning leaves the
    // test alone. It still relies on their form: GateBurst's first system has no turn and two
    // different start colours, and every Confetti system is turned.
    const EffectRecipes& recipes = EffectRecipes::Instance();

    engine::GameObject& gate = engine::GameObject::Create("Gate");
    // The colour must not be white: lightening white gives white again, and two piece-based start
    // colours could then no longer differ.
    const Color teal(0.1f, 0.6f, 0.5f, 0.9f);
    const float length = BuildEffect(gate, Effect::GateBurst, teal);
    const auto systems = gate.GetComponentsInChildren<engine::ParticleSystem>(true);
    ASSERT_EQ(systems.size(), recipes.Of(Effect::GateBurst).size());
    const engine::ParticleSettings& s = systems[0]->emitter().settings;
    // A system without a turn sits on the effect's own object and not on a child.
    EXPECT_EQ(&systems[0]->gameObject(), &gate);
    EXPECT_EQ(s.startColor, recipes.Of(Effect::GateBurst)[0].startColor.For(teal));
    EXPECT_EQ(s.startColorMax, recipes.Of(Effect::GateBurst)[0].startColorMax.For(teal));
    EXPECT_NE(s.startColor, s.startColorMax);
    // The length is the larger of the emitting time and the longest particle life; a duration of
    // 0.5 with lives up to 0.9 would give 0.9.
    EXPECT_EQ(length, std::max(s.duration, s.startLifetime.max));

    engine::GameObject& fountain = engine::GameObject::Create("Fountain");
    // No piece colour is passed here, and the colour check in the loop expects white in its place.
    BuildEffect(fountain, Effect::Confetti);
    const auto& confetti = recipes.Of(Effect::Confetti);
    ASSERT_EQ(fountain.transform().childCount(), static_cast<int>(confetti.size()));
    // Children are matched to recipes by index, so BuildEffect has to add them in the order of the
    // file.
    for (int i = 0; i < fountain.transform().childCount(); ++i) {
        // A turn of -90 degrees about X takes the forward axis (0, 0, 1) to (0, 1, 0), hence the
        // expected height of 1.
        engine::GameObject& child = fountain.transform().GetChild(i).gameObject();
        ASSERT_NE(child.GetComponent<engine::ParticleSystem>(), nullptr);
        // A cone shoots along its object's +Z: the fountain's are tipped up.
        EXPECT_NEAR(child.transform().forward().y, 1, 1e-5f);
        EXPECT_EQ(child.GetComponent<engine::ParticleSystem>()->emitter().settings.startColor,
                  confetti[i].startColor.For(Color(1)));
    }
}

}  // namespace
}  // namespace content::look
