/*
 * Reads the particle effects from JSON into recipes, strictly: unknown names and values out of
 * range are refused. FromJson goes through the effects in enum order and wraps each listed system
 * in a System, which checks its field names; ReadSystem then fills the engine's particle settings
 * from it. Colours may depend on a piece, so they stay outside those settings as RecipeColor until
 * For is given the piece's colour.
 */
#include "content/look/effect_recipes.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>

#include "game/core/asset_cache.h"
#include "game/core/asset_reader.h"

namespace content::look {

namespace {

using game::AssetReader;
using game::Range;
using nlohmann::json;

// In the enum's order.
constexpr std::array<std::string_view, EffectRecipes::kEffects> kEffectNames = {
    "FlashAppear", "Disappear", "Confetti", "ConfettiExplosion", "CoinSparkle", "GateBurst", "TargetBurst"};

// Each field read below must be listed here too, or System's constructor refuses the files that
// use it.
constexpr std::string_view kFields[] = {
    "look",       "space",         "shape",         "shapeAngle",   "shapeRadius",
    "duration",   "burst",         "rateOverTime",  "maxParticles", "startLifetime",
    "startSpeed", "startSize",     "startRotation", "sizeAtEnd",    "gravityModifier",
    "startColor", "startColorMax", "fadeOutFrom",   "turn"};

constexpr int kMostSystems = 8;       // an effect is a few systems, not a scene
constexpr int kMostParticles = 1000;  // per system
constexpr Range kSeconds{0.01, 10};
constexpr Range kDegrees{-360, 360};
constexpr Range kUnit{0, 1};

// Lets Choice serve any enum whose values have a spelling in the JSON.
template <typename T>
using Named = std::pair<std::string_view, T>;
constexpr Named<ParticleLook> kLooks[] = {
    {"glow", ParticleLook::Glow}, {"soft", ParticleLook::Soft}, {"paper", ParticleLook::Paper}};
constexpr Named<engine::SimulationSpace> kSpaces[] = {{"world", engine::SimulationSpace::World},
                                                      {"local", engine::SimulationSpace::Local}};
constexpr Named<engine::EmitterShape> kShapes[] = {{"sphere", engine::EmitterShape::Sphere},
                                                   {"cone", engine::EmitterShape::Cone}};

// One of `names`, or Fail listing them.
template <typename T, size_t N>
T Choice(const AssetReader& in, std::string_view field, const Named<T> (&names)[N]) {
    const std::string name = in.String(field);
    // The match is exact, capitals included.
    for (const auto& [text, value] : names)
        if (text == name) return value;
    std::string list;
    for (const auto& [text, value] : names) list += (list.empty() ? "" : ", ") + std::string(text);
    // The quoted name is cut to 24 characters so that a long string cannot swamp the message. Fail
    // has to end the call here, as there is no value left to return.
    in.Fail(field, fmt::format("\"{}\" is not one of {}", name.substr(0, 24), list));
}

// A reader for one particle system. It keeps a reference to the JSON object, which must outlive
// it. Optional fields go through Has or through Float with its fallback; Spread and Colour go
// straight to the member, so callers test for an optional one first.
class System {
  public:
    // Checked before anything is read, because a misspelt optional field would otherwise be taken
    // as absent and quietly get its default.
    System(const json& object, std::string file) : object_(object), in_(object, std::move(file)) {
        for (const auto& [key, value] : object_.items())
            if (std::find(std::begin(kFields), std::end(kFields), key) == std::end(kFields))
                in_.Fail(key, "is not a field of a particle system");
    }

    const AssetReader& in() const { return in_; }
    bool Has(std::string_view field) const { return object_.contains(field); }
    // The range applies to a value from the file, not to the fallback.
    float Float(std::string_view field, Range range, float fallback) const {
        return Has(field) ? in_.Float(field, range) : fallback;
    }

    // [low, high]: each particle picks between them (the same number twice for a fixed value).
    engine::MinMax Spread(std::string_view field, Range range) const {
        const json& v = in_.Member(field);
        if (!v.is_array() || v.size() != 2) in_.Fail(field, "expected [low, high]");
        const float low = in_.FloatValue(v[0], field, range), high = in_.FloatValue(v[1], field, range);
        // Equal ends are allowed: [2, 2] passes, [3, 1] does not.
        if (low > high) in_.Fail(field, fmt::format("the low end {} is above the high end {}", low, high));
        return {low, high};
    }

    // [r, g, b, a] in 0..1, or {"piece": k}: the piece's colour, k of the way to white.
    RecipeColor Colour(std::string_view field) const {
        const json& v = in_.Member(field);
        RecipeColor out;
        // "piece" must be the only key, so an object that also names a fixed colour is refused
        // rather than half used.
        if (v.is_object() && v.size() == 1 && v.contains("piece")) {
            out.pieceLighter = in_.FloatValue(v["piece"], std::string(field) + ".piece", kUnit);
        } else if (v.is_array() && v.size() == 4) {
            // All four channels are required here, alpha included.
            for (int c = 0; c < 4; ++c) out.color[c] = in_.FloatValue(v[c], field, kUnit);
        } else {
            in_.Fail(field, "expected [r, g, b, a] or {\"piece\": lighter}");
        }
        return out;
    }

    engine::Vec3 Turn() const {
        if (!Has("turn")) return engine::Vec3(0);
        const json& v = in_.Member("turn");
        if (!v.is_array() || v.size() != 3) in_.Fail("turn", "expected [x, y, z] in degrees");
        engine::Vec3 out;
        for (int c = 0; c < 3; ++c) out[c] = in_.FloatValue(v[c], "turn", kDegrees);
        return out;
    }

  private:
    const json& object_;
    AssetReader in_;
};

// Either a burst of particles at the start, or a rate for the whole duration under a cap.
void ReadEmission(const System& f, engine::ParticleSettings& s) {
    const AssetReader& in = f.in();
    // The two answers are equal when both fields are given and also when neither is, so one test
    // refuses both cases.
    if (f.Has("burst") == f.Has("rateOverTime"))
        in.Fail("burst", "give a burst or a rateOverTime, one of them");
    if (f.Has("burst")) {
        if (f.Has("maxParticles"))
            in.Fail("maxParticles", "goes with rateOverTime; a burst holds its own count");
        const int count = in.Int("burst", {1, kMostParticles});
        // A burst of 30 becomes a rate of 0, one burst of 30 at time 0 and a cap of 30, just
        // enough for all of them.
        s.rateOverTime = 0;
        s.bursts = {{0, count}};
        s.maxParticles = count;
    } else {
        // Here the cap must be given, since the number alive depends on lifetime as well: 20 a
        // second living 2 seconds each comes to about 40, so a cap of 30 would hold it back.
        s.rateOverTime = in.Float("rateOverTime", {0.1, kMostParticles});
        s.maxParticles = in.Int("maxParticles", {1, kMostParticles});
    }
}

ParticleRecipe ReadSystem(const System& f) {
    const AssetReader& in = f.in();
    ParticleRecipe r;
    r.look = Choice(in, "look", kLooks);
    // Starts from the engine's defaults. Optional numbers below pass the present setting as their
    // own fallback, so changing a default in ParticleSettings changes each recipe that leaves the
    // field out.
    engine::ParticleSettings& s = r.settings;
    // Effects play once and end: their objects remove themselves after the last particle.
    s.looping = false;
    // Space and shape have their defaults written here instead, so they do not follow the
    // engine's.
    s.simulationSpace = f.Has("space") ? Choice(in, "space", kSpaces) : engine::SimulationSpace::World;
    s.shape = f.Has("shape") ? Choice(in, "shape", kShapes) : engine::EmitterShape::Sphere;
    s.shapeAngle = f.Float("shapeAngle", {0, 90}, s.shapeAngle);
    s.shapeRadius = f.Float("shapeRadius", {0, 10}, s.shapeRadius);
    s.duration = in.Float("duration", kSeconds);
    ReadEmission(f, s);
    s.startLifetime = f.Spread("startLifetime", kSeconds);
    s.startSpeed = f.Spread("startSpeed", {0, 100});
    s.startSize = f.Spread("startSize", {0.01, 10});
    s.startRotation = f.Has("startRotation") ? f.Spread("startRotation", kDegrees) : s.startRotation;
    s.sizeAtEnd = f.Float("sizeAtEnd", {0, 10}, s.sizeAtEnd);
    s.gravityModifier = f.Float("gravityModifier", {-10, 10}, s.gravityModifier);
    r.startColor = f.Colour("startColor");
    // The presence of the second colour is itself the switch; there is no separate field for it.
    s.randomStartColor = f.Has("startColorMax");
    if (s.randomStartColor) r.startColorMax = f.Colour("startColorMax");
    // Full colour until then, clear at the end.
    const float fade = in.Float("fadeOutFrom", kUnit);
    // The times are fractions of a particle's life. With a fade of 0.6 the alpha is 1 at 0 and at
    // 0.6, then 0 at 1. A fade of 0 or 1 is allowed and puts two keys at the same time.
    s.colorOverLifetime = {{0, engine::Color(1)}, {fade, engine::Color(1)}, {1, engine::Color(1, 1, 1, 0)}};
    r.turn = f.Turn();
    return r;
}

}  // namespace

// The test is whether a number was given, not its value: 0 means the piece's colour unchanged,
// while no number means the fixed colour. At 0.5 a piece of (0.2, 0.4, 1) becomes (0.6, 0.7, 1).
// Alpha is taken from the piece and is not lightened.
engine::Color RecipeColor::For(const engine::Color& piece) const {
    if (!pieceLighter) return color;
    return {glm::mix(engine::Vec3(piece), engine::Vec3(1), *pieceLighter), piece.w};
}

// Names are checked both ways: first that the file has no effect unknown to the game, then, in the
// loop, that each known effect has its list.
EffectRecipes EffectRecipes::FromJson(const json& root, std::string_view file) {
    const AssetReader top(root, std::string(file));
    for (const auto& [key, value] : root.items())
        if (std::find(kEffectNames.begin(), kEffectNames.end(), key) == kEffectNames.end())
            top.Fail(key, "is not an effect the game plays");
    EffectRecipes out;
    // The same index picks the name and the place in `systems`, so if the names and the enum fell
    // out of step, one effect would play another's particles.
    for (int e = 0; e < kEffects; ++e) {
        const std::string_view name = kEffectNames[e];
        const json& list = top.Member(name);
        if (!list.is_array() || list.empty() || list.size() > kMostSystems)
            top.Fail(name, fmt::format("expected an array of 1 to {} particle systems", kMostSystems));
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = fmt::format("{}[{}]", name, i);
            // Without this test a nested array would reach System, whose walk over items() yields
            // indexes as keys, and the message would complain of a field called 0.
            if (!list[i].is_object()) top.Fail(where, "expected an object");
            // The System lives only until the end of this statement; the recipe is returned by
            // value.
            out.systems[e].push_back(ReadSystem(System(list[i], fmt::format("{}: {}", file, where))));
        }
    }
    return out;
}

const EffectRecipes& EffectRecipes::Instance() {
    return game::AssetCache<EffectRecipes>::Get();
}

}  // namespace content::look
