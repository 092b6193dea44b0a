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
        throw engine::AssetError(fmt::format("{}: field {}", in.file(), e.what()));
    }
    const auto& keys = curve.keys();
    if (keys.size() < 2 || keys.front().time != 0 || keys.back().time != 1 ||
        curve.postWrapMode() != engine::WrapMode::Loop)
        in.Fail("jumpCurve", "must have keys from time 0 to time 1 and postWrap \"loop\" (one hop per loop)");
    return curve;
}

// The ranges the game's formulas need: divisors that must not be zero, rates that must not
// freeze time, steps that must advance.
void Check(const GameParameters& p, const AssetReader& in) {
    auto positive = [&](float value, std::string_view field) {
        if (!(value > 0)) in.Fail(field, fmt::format("must be greater than 0 (got {})", value));
    };
    if (!(p.timeScale > 0.001f))
        in.Fail("timeScale", fmt::format("must be greater than 0.001 (got {})", p.timeScale));
    if (p.numberOfPiecesForLevel < 0)
        in.Fail("numberOfPiecesForLevel",
                fmt::format("must not be negative (got {})", p.numberOfPiecesForLevel));
    if (!(p.deadzone >= 0 && p.deadzone < 1))
        in.Fail("deadzone", fmt::format("must be at least 0 and below 1 (got {})", p.deadzone));
    positive(p.speedForward, "speedForward");
    positive(p.jumpDuration, "jumpDuration");
    if (p.jumpHeightHolding == p.jumpHeight)
        in.Fail("jumpHeightHolding", fmt::format("must differ from jumpHeight (both are {})", p.jumpHeight));
    positive(p.highJumpDurationMultiplier, "highJumpDurationMultiplier");
    positive(p.maxJumpHoldTime, "maxJumpHoldTime");
    if (p.snakingFactor == 0) in.Fail("snakingFactor", "must not be 0");
    if (!(p.slowdownTimeScale > 0.001f))
        in.Fail("slowdownTimeScale", fmt::format("must be greater than 0.001 (got {})", p.slowdownTimeScale));
    positive(p.slowdownEaseTime, "slowdownEaseTime");
    if (p.iaNames.empty()) in.Fail("iaNames", "must hold at least one name");
}

}  // namespace

GameParameters GameParameters::FromJson(const nlohmann::json& json, std::string_view file) {
    const AssetReader in(json, std::string(file));
    GameParameters p;
    p.timeScale = in.Float("timeScale");
    p.numberOfPiecesForLevel = in.Int("numberOfPiecesForLevel");
    p.cameraGeneralTransitionDuration = in.Float("cameraGeneralTransitionDuration");
    p.cameraSpeed = in.Float("cameraSpeed");
    p.cameraDelayBeforeZoomOut = in.Float("cameraDelayBeforeZoomOut");
    p.cameraZoomOutDuration = in.Float("cameraZoomOutDuration");
    p.cameraDelayAfterZoomOut = in.Float("cameraDelayAfterZoomOut");
    p.cameraTransitionToGameDuration = in.Float("cameraTransitionToGameDuration");
    p.controlType = ReadControlType(in);
    p.moveAutomaticallyForward = in.Bool("moveAutomaticallyForward");
    p.useCountdown = in.Bool("useCountdown");
    p.dragSensitivity = in.Float("dragSensitivity");
    p.speedDrag = in.Float("speedDrag");
    p.maxDragForce = in.Float("maxDragForce");
    p.deadzone = in.Float("deadzone");
    p.factorBrake = in.Float("factorBrake");
    p.maxFallingSpeed = in.Float("maxFallingSpeed");
    p.speedForward = in.Float("speedForward");
    p.jumpDuration = in.Float("jumpDuration");
    p.jumpHeight = in.Float("jumpHeight");
    p.jumpHeightHolding = in.Float("jumpHeightHolding");
    p.highJumpDurationMultiplier = in.Float("highJumpDurationMultiplier");
    p.maxJumpHoldTime = in.Float("maxJumpHoldTime");
    p.jumpCorrection = in.Float("jumpCorrection");
    p.jumpCurve = ReadHopCurve(in);
    p.speedForwardEndgame = in.Float("speedForwardEndgame");
    p.endGamePlayerHeight = in.Float("endGamePlayerHeight");
    p.delayBetweenExplosionsEndgame = in.Float("delayBetweenExplosionsEndgame");
    p.followersDistance = in.Float("followersDistance");
    p.delayBetweenCannonShots = in.Float("delayBetweenCannonShots");
    p.accelerateFactor = in.Float("accelerateFactor");
    p.snakingFactor = in.Float("snakingFactor");
    p.startGameMessageDelay = in.Float("startGameMessageDelay");
    p.startGameMessageTweenDuration = in.Float("startGameMessageTweenDuration");
    p.startGameMessageDuration = in.Float("startGameMessageDuration");
    p.slowdownTimeScale = in.Float("slowdownTimeScale");
    p.slowdownEaseTime = in.Float("slowdownEaseTime");
    p.maxSlowDownTime = in.Float("maxSlowDownTime");
    p.sliceSeparation = in.Float("sliceSeparation");
    p.explosionForce = in.Float("explosionForce");
    p.upwardsCompensationForce = in.Float("upwardsCompensationForce");
    p.sliceLifetime = in.Float("sliceLifetime");
    p.iaNames = in.StringList("iaNames");
    Check(p, in);
    return p;
}

GameParameters& GameParameters::Instance() {
    return AssetCache<GameParameters>::Get();
}

void GameParameters::Unload() {
    AssetCache<GameParameters>::Unload();
}

std::string GameParameters::GetRandomName() const {
    return PickRandom(iaNames).value();
}

std::optional<std::string> GameParameters::LoadRandomCharacter() {
    return PickRandom(engine::Templates::Names("Characters/"));
}

std::vector<std::string> GameParameters::GenerateRandomCharacters(int maxExclusive) {
    std::vector<std::string> names;
    for (int i = 0; i < maxExclusive; ++i) names.push_back(FormatZeroPadded(i, 3));
    return names;
}

}  // namespace game
