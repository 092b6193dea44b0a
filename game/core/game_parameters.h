#pragma once
// Every tuning number of the game, loaded from the asset "GameParameters" on first use and shared
// read-only (the debug tools may write speedDrag and maxDragForce). Units: seconds are game time,
// distances world units. Loading checks every field: a missing or mistyped field, or a number out
// of its range (assets/README.md), stops the load with a message naming the file, field and range.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "game/core/value_range.h"
#include "game/util/random_bag.h"

namespace game {

class GameParameters {
  public:
    enum class ControlType : int32_t { ChangeSpeed = 0, ChangePosition = 1 };

    float timeScale = 0;  // the normal rate of game time
    int numberOfPiecesForLevel = 0;
    float cameraGeneralTransitionDuration = 0;
    float cameraSpeed = 0;
    float cameraDelayBeforeZoomOut = 0;
    float cameraZoomOutDuration = 0;
    float cameraDelayAfterZoomOut = 0;
    float cameraTransitionToGameDuration = 0;
    ControlType controlType = ControlType::ChangeSpeed;
    bool moveAutomaticallyForward = false;
    bool useCountdown = false;
    float dragSensitivity = 0;  // per screen width of finger travel
    float speedDrag = 0;
    float maxDragForce = 0;
    float deadzone = 0;     // 0 <= deadzone < 1
    float factorBrake = 0;  // used clamped to 0..1
    float maxFallingSpeed = 0;
    float speedForward = 0;  // units per second
    float jumpDuration = 0;  // seconds per loop at base speed
    float jumpHeight = 0;
    float jumpHeightHolding = 0;  // differs from jumpHeight
    float highJumpDurationMultiplier = 0;
    float maxJumpHoldTime = 0;  // in loops
    float jumpCorrection = 0;
    // Height factor over the distance in loops; keys span 0..1 and repeat (loop wrap), since it
    // is sampled at loop positions that grow without bound.
    engine::AnimationCurve jumpCurve;
    float speedForwardEndgame = 0;
    float endGamePlayerHeight = 0;
    float delayBetweenExplosionsEndgame = 0;
    float followersDistance = 0;
    float delayBetweenCannonShots = 0;
    float accelerateFactor = 0;
    float snakingFactor = 0;  // non-zero: followers divide by it
    float startGameMessageDelay = 0;
    float startGameMessageTweenDuration = 0;
    float startGameMessageDuration = 0;
    float slowdownTimeScale = 0;  // above 0.001, or a hold would freeze game time
    float slowdownEaseTime = 0;
    float maxSlowDownTime = 0;
    float sliceSeparation = 0;
    float explosionForce = 0;
    float upwardsCompensationForce = 0;
    float sliceLifetime = 0;
    std::vector<std::string> iaNames;  // never empty

    // The debug menu keeps its overrides of these two in the same ranges.
    static constexpr Range kSpeedDrag{0, 100};
    static constexpr Range kMaxDragForce{0, 10};

    static constexpr std::string_view kAssetName = "GameParameters";
    // The shared record, loaded from assets/GameParameters.json on the first call under an Engine
    // and again on any call after a failed load. Throws engine::AssetError when the asset is
    // missing or bad.
    static GameParameters& Instance();
    // Drops the cached record; the next Instance() loads the asset again.
    static void Unload();
    // Parses and checks one record; `file` names the asset in messages.
    static GameParameters FromJson(const nlohmann::json& json, std::string_view file);

    // Distance covered by one loop (one hop) at base speed.
    float JumpLength() const { return jumpDuration * speedForward; }
    // A rival's name, drawn uniformly from iaNames.
    std::string GetRandomName() const;
    // One of the body templates registered under "Characters/", drawn uniformly; none when
    // there are none.
    static std::optional<std::string> LoadRandomCharacter();
    // "000", "001", ... for 0 .. maxExclusive - 1.
    static std::vector<std::string> GenerateRandomCharacters(int maxExclusive);

  private:
    // Part of the record's shape, empty and never drawn from.
    RandomBag<std::string> randomCharacters{std::vector<std::string>{}};
};

}  // namespace game
