/*
 * Turns the JSON tuning asset into one checked GameParameters record. FromJson reads field after
 * field through an AssetReader, and two helpers take the fields whose rules go beyond a range or a
 * type: the control type and the hop curve. A fault throws, so a caller gets a complete record or
 * none. Instance and Unload leave the shared copy to AssetCache, and the functions at the end draw
 * or build names.
 */
#include "game/core/game_parameters.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/templates.h"
#include "game/core/asset_cache.h"
#include "game/core/asset_reader.h"
#include "game/util/collection_extensions.h"
#include "game/util/number_format.h"

namespace game {

namespace {

// A key of 2 on the highest held hop allowed, 50, gives 100 units, and no key lies below 0.
constexpr Range kCurveValues{0, 2};
// Bounding the keys alone is not enough: between two keys a steep tangent can carry the curve well
// past both.
constexpr Range kCurveTangents{-100, 100};

// The match is exact, so "changespeed" is refused. Fail does not return, which is why no value
// follows it.
GameParameters::ControlType ReadControlType(const AssetReader& in) {
    const std::string name = in.String("controlType");
    if (name == "ChangeSpeed") return GameParameters::ControlType::ChangeSpeed;
    if (name == "ChangePosition") return GameParameters::ControlType::ChangePosition;
    in.Fail("controlType", fmt::format("\"{}\" is not ChangeSpeed or ChangePosition", name));
}

engine::AnimationCurve ReadHopCurve(const AssetReader& in) {
    engine::AnimationCurve curve;
    try {
        curve = engine::AnimationCurve::FromJson(in.Member("jumpCurve"), "jumpCurve");
    } catch (const engine::AssetError& e) {
        // The curve parser is given only the field's name, so its error is thrown again with the
        // file's name in front.
        throw engine::AssetError(fmt::format("{}: field {}", in.file(), e.what()));
    }
    // The size test comes first because front() and back() need a non-empty list. The times are
    // compared exactly: a last key at 0.99 is refused, as the loop would then be shorter than one
    // hop.
    const auto& keys = curve.keys();
    if (keys.size() < 2 || keys.front().time != 0 || keys.back().time != 1 ||
        curve.postWrapMode() != engine::WrapMode::Loop)
        in.Fail("jumpCurve", "must have keys from time 0 to time 1 and postWrap \"loop\" (one hop per loop)");
    // Heights are the curve times a peak: a key far out would throw the body off the course.
    for (const auto& k : keys) {
        if (!kCurveValues.Contains(k.value))
            in.Fail("jumpCurve", fmt::format("key values must be from {} to {} (got {})", kCurveValues.min,
                                             kCurveValues.max, k.value));
        // A key can arrive with one slope and leave with another, so both sides are checked.
        for (float tangent : {k.inTangent, k.outTangent})
            if (!kCurveTangents.Contains(tangent))
                in.Fail("jumpCurve", fmt::format("key tangents must be from {} to {} (got {})",
                                                 kCurveTangents.min, kCurveTangents.max, tangent));
    }
    return curve;
}

}  // namespace

// The ranges (assets/README.md lists them) keep every formula of the game finite and every loop
// short: no divisor reaches 0, no rate freezes or races time, no distance outgrows a float.
GameParameters GameParameters::FromJson(const nlohmann::json& json, std::string_view file) {
    const AssetReader in(json, std::string(file));
    constexpr Range kSeconds{0, 60};
    GameParameters p;
    // Fields are read from top to bottom and the first fault ends the load, so an asset with two
    // bad fields reports only the upper one.
    p.timeScale = in.Float("timeScale", {0.01, 10});
    p.numberOfPiecesForLevel = in.Int("numberOfPiecesForLevel", {0, 100});
    p.cameraGeneralTransitionDuration = in.Float("cameraGeneralTransitionDuration", kSeconds);
    p.cameraSpeed = in.Float("cameraSpeed", {0, 100});
    p.cameraDelayBeforeZoomOut = in.Float("cameraDelayBeforeZoomOut", kSeconds);
    p.cameraZoomOutDuration = in.Float("cameraZoomOutDuration", kSeconds);
    p.cameraDelayAfterZoomOut = in.Float("cameraDelayAfterZoomOut", kSeconds);
    p.cameraTransitionToGameDuration = in.Float("cameraTransitionToGameDuration", kSeconds);
    p.controlType = ReadControlType(in);
    p.moveAutomaticallyForward = in.Bool("moveAutomaticallyForward");
    p.useCountdown = in.Bool("useCountdown");
    p.dragSensitivity = in.Float("dragSensitivity", {0.01, 100});
    p.speedDrag = in.Float("speedDrag", kSpeedDrag);
    p.maxDragForce = in.Float("maxDragForce", kMaxDragForce);
    p.deadzone = in.Float("deadzone", {0, 0.99});
    p.factorBrake = in.Float("factorBrake", {0, 1});
    p.maxFallingSpeed = in.Float("maxFallingSpeed", {0, 1000});
    p.speedForward = in.Float("speedForward", {0.1, 30});
    // With speedForward this bounds JumpLength: at least 0.05 × 0.1 = 0.005 units, so never 0, and
    // at most 10 × 30 = 300.
    p.jumpDuration = in.Float("jumpDuration", {0.05, 10});
    p.jumpHeight = in.Float("jumpHeight", {0, 40});
    // The held hop is the higher one: the speed factor and the release's rounding divide by the
    // difference.
    p.jumpHeightHolding = in.Float("jumpHeightHolding", {0, 50});
    // With jumpHeight 3, a held height of 3.5 passes its own range but fails here; 4 is the least
    // accepted. The top jumpHeight, 40, still leaves 41 to 50, so raising its limit means raising
    // the other too.
    if (p.jumpHeightHolding < p.jumpHeight + 1)
        in.Fail("jumpHeightHolding", fmt::format("must be at least jumpHeight + 1 ({}) (got {})",
                                                 p.jumpHeight + 1, p.jumpHeightHolding));
    p.highJumpDurationMultiplier = in.Float("highJumpDurationMultiplier", {0.1, 10});
    p.maxJumpHoldTime = in.Float("maxJumpHoldTime", {0.05, 10});
    p.jumpCorrection = in.Float("jumpCorrection", {0, 10});
    p.jumpCurve = ReadHopCurve(in);
    p.speedForwardEndgame = in.Float("speedForwardEndgame", {0.1, 30});
    p.endGamePlayerHeight = in.Float("endGamePlayerHeight", {0, 50});
    p.delayBetweenExplosionsEndgame = in.Float("delayBetweenExplosionsEndgame", {0, 10});
    p.followersDistance = in.Float("followersDistance", {0.1, 20});
    p.delayBetweenCannonShots = in.Float("delayBetweenCannonShots", {0, 10});
    p.accelerateFactor = in.Float("accelerateFactor", {0.1, 10});
    p.snakingFactor = in.Float("snakingFactor", {0.1, 100});
    p.startGameMessageDelay = in.Float("startGameMessageDelay", kSeconds);
    p.startGameMessageTweenDuration = in.Float("startGameMessageTweenDuration", kSeconds);
    p.startGameMessageDuration = in.Float("startGameMessageDuration", kSeconds);
    p.slowdownTimeScale = in.Float("slowdownTimeScale", {0.01, 10});
    p.slowdownEaseTime = in.Float("slowdownEaseTime", {0.01, 10});
    p.maxSlowDownTime = in.Float("maxSlowDownTime", kSeconds);
    p.sliceSeparation = in.Float("sliceSeparation", {0, 10});
    p.explosionForce = in.Float("explosionForce", {0, 10000});
    p.upwardsCompensationForce = in.Float("upwardsCompensationForce", {0, 10000});
    p.sliceLifetime = in.Float("sliceLifetime", kSeconds);
    p.iaNames = in.StringList("iaNames");
    // GetRandomName unwraps its draw without a test and relies on this check.
    if (p.iaNames.empty()) in.Fail("iaNames", "must hold at least one name");
    return p;
}

GameParameters& GameParameters::Instance() {
    return AssetCache<GameParameters>::Get();
}

void GameParameters::Unload() {
    AssetCache<GameParameters>::Unload();
}

std::string GameParameters::GetRandomName() const {
    // value() throws when the draw is empty. FromJson rules that out for a loaded record, but a
    // default-built one has no names.
    return PickRandom(iaNames).value();
}

// What is drawn from depends on the templates registered in the current Engine, not on the asset,
// so an empty draw is passed on to the caller instead of being unwrapped.
std::optional<std::string> GameParameters::LoadRandomCharacter() {
    return PickRandom(engine::Engine::current().service<engine::Templates>().Names("Characters/"));
}

// A count of 3 gives "000", "001" and "002"; zero or a negative count gives an empty list. The
// names are only formatted, not looked up among the templates.
std::vector<std::string> GameParameters::GenerateRandomCharacters(int maxExclusive) {
    std::vector<std::string> names;
    for (int i = 0; i < maxExclusive; ++i) names.push_back(FormatZeroPadded(i, 3));
    return names;
}

}  // namespace game
