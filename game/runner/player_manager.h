#pragma once
// A runner: it moves forward on its own along the course in a fixed rhythm of hops, one hop per
// loop of JumpLength units. Holding the finger during a loop raises the next loop's hop (slowing
// game time meanwhile); releasing rounds that hop's peak to a step of 3 units. The runner's
// place is a pure function of its state: its placement plus walkedDistance along its forward
// axis, with the body lifted to the hop height of that distance.
//
// Entry 0 of the director's runners is the player's, the only one with a body and touch input;
// rivals get a name and a place but no body, so they never move.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/text_mesh.h"
#include "engine/task/task.h"
#include "game/core/structs.h"
#include "game/core/update_order.h"

namespace game {

class Character;
class PlayerInput;

class PlayerManager : public engine::Component {
  public:
    static constexpr int kUpdateOrder = UpdateOrder::kRunners;
    // --- What the runner needs from the level, kept for the current Engine.

    // The loop whose hop lands on the exit, and the exit's height. No level: no crown loop.
    static int CrownLoop();
    static float CrownHeight();
    // CrownLoop := ⌊exitDistance / JumpLength⌋, CrownHeight := exitHeight.
    static void SetCrown(float exitDistance, float exitHeight);

    // Hands one line per loop of the player's runner to `sink`:
    // "loop=<k> height=<peak> z=<walkedDistance>" (the --trace hops option).
    static void TraceHops(std::function<void(const std::string&)> sink);

    // --- The runner's record.
    engine::Ref<engine::TextMesh> nameText;  // the name label above the runner
    StatePlayer statePlayer = StatePlayer::Waiting;
    engine::Ref<PlayerInput> playerInput;
    float walkedDistance = 0;
    float endGameMultiplier = 1;
    bool isMoving = false;
    engine::Vec2 drag{0, 0};  // steering, applied sideways only in the flight after the cannon
    std::vector<engine::Ref<engine::GameObject>> conga;  // a stack holding the runner itself
    bool holding = false;
    int previousFrameLoop = -1;  // no loop entered yet
    float holdingTime = 0;       // game seconds held in the current loop
    bool canHold = false;
    std::unordered_map<int, float> loopHoldingTime;  // loop -> seconds held
    bool finishing = false;
    engine::Ref<Character> model;  // the body; absent for rivals
    bool isMainPlayer = false;

    void Setup(engine::Vec3 initPosition, engine::Quat initRotation, std::string name, bool isMainPlayer);
    void DoPress();
    void DoRelease();
    void StopPlayer();

    void Update() override;

    // --- The hop model.
    static float GetNormalizedJumpX(float x);
    static int GetLoop(float x);
    float GetHoldingTime(int loop) const;
    // Hold fraction of a loop, 0..1.
    float GetJumpHoldTime(int loop) const;
    float GetJumpHoldTime() const;
    float GetPreviousJumpHoldTime() const;
    // Peak height of the hop that follows `loop`.
    float GetJumpHeight(int loop) const;
    // The hop height `offset` units ahead of walkedDistance.
    float EvaluateJumpHeight(float offset) const;
    // Lift added near the ground.
    float JumpCorrection() const;
    // 0 for plain hops, towards 1 as the hold or the current hop rises; the game camera's zoom.
    float ZoomFactor() const;
    int CongaLength() const { return static_cast<int>(conga.size()) - 1; }

    bool HasBody() const;
    // Where the runner stands for its placement and walkedDistance.
    engine::Vec3 RunnerPosition() const;

    // After the exit: the runner's step of the end phase, by statePlayer.
    void EndPhaseStep();

    // --- Contacts, the cannon and the flight (player_manager_end_phase.cpp).
    void OnTriggerEnter(engine::Collider& other) override;
    void EnterCannon();
    void ShootCannon();
    // Takes a multiplier (never lowering it) and bursts the current body; with no follower left
    // the level is won. Without a body (the level already ended) it does nothing.
    void GetMultiplier(float value);
    void NoMoreHoops();
    // Plain hops at base speed from the exit to the cannon.
    void RemainingMovement();

  private:
    static engine::Task<> CannonRoutine(engine::Ref<PlayerManager> self);
    static engine::Task<> ShootRoutine(engine::Ref<PlayerManager> self);
    static engine::Task<> EndOfCourse(engine::Ref<PlayerManager> self);
    // Steered forward between the walls; the wall ahead ends the course.
    void FlightStep();
    engine::Task<> StartRoutine();
    void GameStep();
    // The new loop's bookkeeping shared by both steps; true when a loop began.
    bool EnterLoop();
    // A hold in play that raised the hop after `loop` hides the director's tutorial hand.
    void ReportRaise(int loop) const;
    // The body's height and somersault for the current walkedDistance; the runner's place.
    void PlaceBodyAndRunner();

    engine::Vec3 origin_{0};
    engine::Quat facing_ = engine::kIdentity;
    engine::Routine startRoutine_;
    int tracedLoop_ = -1;
};

}  // namespace game
