#include "game/runner/player_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "game/camera/main_camera.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/core/prefabs_manager.h"
#include "game/core/time_controller.h"
#include "game/runner/character.h"
#include "game/runner/player_input.h"
#include "game/sound/sound_manager.h"
#include "game/util/math_util.h"

namespace game {

namespace {

constexpr float kBodyScale = 1.15f;

// Loops are counted in double precision: loop positions grow without bound over a level.
double Loops(double distance) {
    return distance / GameParameters::Instance().JumpLength();
}

// Floors in double before narrowing to float: 6.99999999 loops would round to 7 as a float and
// begin the loop too early.
int FloorLoop(double distance) {
    return MathUtil::Floor(static_cast<float>(std::floor(Loops(distance))));
}

void SlowDown() {
    if (TimeController* tc = TimeController::Instance()) tc->SlowDown();
}

void EndSlowDown() {
    if (TimeController* tc = TimeController::Instance()) tc->EndSlowDown();
}

// What every runner of one Engine shares.
struct RunnersShared final : engine::Service {
    // No loop number satisfies loop + 1 == this lowest int, so until SetCrown is called no hop
    // takes the crown height.
    int crownLoop = std::numeric_limits<int>::min();
    float crownHeight = 0;
    std::function<void(const std::string&)> hopTrace;
};

RunnersShared& Shared() {
    return engine::Engine::current().service<RunnersShared>();
}

}  // namespace

int PlayerManager::CrownLoop() {
    return Shared().crownLoop;
}

float PlayerManager::CrownHeight() {
    return Shared().crownHeight;
}

// With a JumpLength of 10, an exit at 57 gives crown loop 5, so GetJumpHeight(4) returns
// exitHeight whatever was held.
void PlayerManager::SetCrown(float exitDistance, float exitHeight) {
    RunnersShared& shared = Shared();
    shared.crownLoop = FloorLoop(exitDistance);
    shared.crownHeight = exitHeight;
}

void PlayerManager::TraceHops(std::function<void(const std::string&)> sink) {
    Shared().hopTrace = std::move(sink);
}

// --- The hop model -------------------------------------------------------------------------

float PlayerManager::GetNormalizedJumpX(float x) {
    return static_cast<float>(Loops(x));
}

int PlayerManager::GetLoop(float x) {
    return FloorLoop(x);
}

// A loop without a stored hold reads as 0, and find avoids adding an entry for it.
float PlayerManager::GetHoldingTime(int loop) const {
    auto it = loopHoldingTime.find(loop);
    return it == loopHoldingTime.end() ? 0 : it->second;
}

// Turns stored seconds into jump durations, then into a share of the longest hold. With
// jumpDuration 0.5 and maxJumpHoldTime 0.8, 0.2 seconds give 0.4 and then 0.5. The clamp absorbs
// longer holds and the negative values DoRelease can store.
float PlayerManager::GetJumpHoldTime(int loop) const {
    const GameParameters& p = GameParameters::Instance();
    return std::clamp((GetHoldingTime(loop) / p.jumpDuration) / p.maxJumpHoldTime, 0.0f, 1.0f);
}

float PlayerManager::GetJumpHoldTime() const {
    return GetJumpHoldTime(FloorLoop(walkedDistance));
}

float PlayerManager::GetPreviousJumpHoldTime() const {
    return GetJumpHoldTime(FloorLoop(walkedDistance) - 1);
}

float PlayerManager::GetJumpHeight(int loop) const {
    const RunnersShared& shared = Shared();
    if (loop + 1 == shared.crownLoop) return shared.crownHeight;
    const GameParameters& p = GameParameters::Instance();
    return p.jumpHeight + (p.jumpHeightHolding - p.jumpHeight) * GetJumpHoldTime(loop);
}

float PlayerManager::EvaluateJumpHeight(float offset) const {
    // The curve is sampled at the loop position itself (it repeats every loop); the peak is the
    // one chosen during the previous loop.
    const double x = Loops(double{walkedDistance} + offset);
    // An offset reaching into the next loop reads the current loop's hold, so heights ahead change
    // while the finger is down.
    const int loop = MathUtil::Floor(static_cast<float>(std::floor(x)));
    return GameParameters::Instance().jumpCurve.Evaluate(x) * GetJumpHeight(loop - 1);
}

// Full where the curve is 0 and gone where it is 1, so the peak itself is not lifted.
float PlayerManager::JumpCorrection() const {
    const GameParameters& p = GameParameters::Instance();
    return (1 - p.jumpCurve.Evaluate(Loops(walkedDistance))) * p.jumpCorrection;
}

// In a loop's first half the hold behind the current hop counts in full, before the body has risen
// that far. In the second half the actual height takes over: with peaks of 3 and 9, a height of 6
// gives 0.5. The hold being made now is the lower bound in both halves.
float PlayerManager::ZoomFactor() const {
    const GameParameters& p = GameParameters::Instance();
    const double x = Loops(walkedDistance);
    const int n = FloorLoop(walkedDistance);
    if (x - std::floor(x) < 0.5) return std::max(GetJumpHoldTime(n), GetJumpHoldTime(n - 1));
    return std::max(GetJumpHoldTime(n),
                    (EvaluateJumpHeight(0) - p.jumpHeight) / (p.jumpHeightHolding - p.jumpHeight));
}

// The reference can still point at a body already marked for destruction, which counts as none.
bool PlayerManager::HasBody() const {
    const Character* body = model.get();
    return body && !body->destroying();
}

engine::Vec3 PlayerManager::RunnerPosition() const {
    return origin_ + facing_ * engine::kForward * walkedDistance;
}

// --- Set-up and start ----------------------------------------------------------------------

void PlayerManager::Setup(engine::Vec3 initPosition, engine::Quat initRotation, std::string name,
                          bool mainPlayer) {
    drag = {0, 0};
    endGameMultiplier = 1;
    origin_ = initPosition;
    facing_ = initRotation;
    transform().SetPositionAndRotation(initPosition, initRotation);
    if (nameText) {
        nameText->text = std::move(name);
        nameText->setEnabled(true);
    }
    loopHoldingTime.clear();
    finishing = false;
    if (HasBody()) engine::Destroy(model->gameObject());
    model = nullptr;

    if (mainPlayer) {
        engine::GameObject& body =
            engine::Instantiate(PrefabsManager::Instance().mainCharacter, &transform());
        Character* character = body.GetComponent<Character>();
        if (!character)
            throw std::logic_error(fmt::format("the template \"{}\" has no Character",
                                               PrefabsManager::Instance().mainCharacter));
        model = character;
        character->Setup();
        if (!playerInput) {
            PlayerInput* existing = gameObject().GetComponent<PlayerInput>();
            playerInput = existing ? existing : &gameObject().AddComponent<PlayerInput>();
        }
        playerInput->Setup(*this);
        body.transform().setPosition(transform().position());
        body.transform().setLocalScale(body.transform().localScale() * kBodyScale);
    }

    isMoving = false;
    statePlayer = StatePlayer::Waiting;
    isMainPlayer = mainPlayer;
    conga.assign(1, engine::Ref<engine::GameObject>(gameObject()));
    walkedDistance = 0;
    // A finger held through the result screen must not carry its hold into this level.
    holding = false;
    canHold = false;
    holdingTime = 0;
    // Loop 0 is entered on the first step like any other: its hop sounds, and a finger pressed
    // during the opening and still down holds from the moment the runner starts.
    previousFrameLoop = -1;
    tracedLoop_ = -1;
    StopPlayer();

    startRoutine_.Stop();  // a retry before the previous start finished
    startRoutine_ = engine::Component::StartRoutine(StartRoutine(), "runner start");
}

engine::Task<> PlayerManager::StartRoutine() {
    const engine::WaitUntil cameraReady{[] {
        const MainCamera* camera = MainCamera::Instance();
        return camera && camera->IsGameCamera();
    }};
    co_await cameraReady;
    // A rival has no body to animate: it stays Waiting where it was placed.
    if (!HasBody()) co_return;
    model->playerAnimator->StartJump();
    co_await engine::WaitSeconds{1};
    // Update runs GameStep only in this state, so the runner does not advance before the wait is
    // over.
    statePlayer = StatePlayer::Movement;
}

// --- Press and release ---------------------------------------------------------------------

void PlayerManager::DoPress() {
    const GameState state = GameManager::CurrentGameState();
    if (state == GameState::Menu || state == GameState::GameOver || statePlayer == StatePlayer::Finish)
        return;
    holding = true;
}

void PlayerManager::DoRelease() {
    const GameState state = GameManager::CurrentGameState();
    if (state == GameState::Menu || state == GameState::GameOver || statePlayer == StatePlayer::Finish)
        return;
    // Pressing again in the same loop adds nothing: holding counts again only once GameStep enters
    // the next loop.
    canHold = false;
    holding = false;
    // Rewrite this loop's hold so that the next peak lands on a multiple of 3 units. The stored
    // hold is in seconds and its fraction divides by jumpDuration, hence the jumpDuration here.
    const GameParameters& p = GameParameters::Instance();
    const int k = FloorLoop(walkedDistance);
    const float steps = MathUtil::RoundHalfToEven(GetJumpHeight(k) / 3);
    // Inverts GetJumpHeight and GetJumpHoldTime. With peaks of 3 and 9, a hold fraction of 0.4
    // gives height 5.4, which rounds to 2 steps or 6, so the stored fraction becomes 0.5. A target
    // below the plain peak gives a negative hold, read back as 0.
    loopHoldingTime[k] = p.maxJumpHoldTime * p.jumpDuration * (3 * steps - p.jumpHeight) /
                         (p.jumpHeightHolding - p.jumpHeight);
    if (state == GameState::Game) ReportRaise(k);
}

void PlayerManager::ReportRaise(int loop) const {
    // The hop into the exit has the exit's height whatever was held.
    if (!isMainPlayer || loop + 1 == CrownLoop() || GetJumpHoldTime(loop) <= 0) return;
    if (GameDirector* director = GameDirector::instance.get(); director && director->showingHandTutorial)
        director->HideHandTutorial();
}

void PlayerManager::StopPlayer() {
    DoRelease();
    drag = {0, 0};
}

// --- Per-frame steps -----------------------------------------------------------------------

void PlayerManager::Update() {
    const GameState state = GameManager::CurrentGameState();
    if (state == GameState::Menu || !HasBody()) return;
    isMoving = isMoving || GameParameters::Instance().moveAutomaticallyForward;
    if (state == GameState::EndPhase)
        EndPhaseStep();
    else if (state == GameState::Game && statePlayer == StatePlayer::Movement)
        GameStep();
}

void PlayerManager::GameStep() {
    const GameParameters& p = GameParameters::Instance();
    const float dt = engine::Engine::current().clock().stepDeltaTime();
    if (!isMoving) {
        drag *= 1 - std::clamp(p.factorBrake, 0.0f, 1.0f);
        if (glm::length(drag) < p.deadzone) drag = {0, 0};
    }
    // Higher hops move slower: speedForward at a plain peak, speedForward / multiplier at a full one.
    const float h = EvaluateJumpHeight(0);
    walkedDistance += dt * p.speedForward *
                      (1 + (h - p.jumpHeight) / (p.jumpHeightHolding - p.jumpHeight) *
                               (1 / p.highJumpDurationMultiplier - 1));
    if (EnterLoop()) {
        if (holding && canHold) ReportRaise(previousFrameLoop - 1);  // held to the loop's end
        canHold = true;
    }
    if (holding && canHold) {
        SlowDown();
        holdingTime += dt;
        loopHoldingTime[previousFrameLoop] = holdingTime;
    } else {
        EndSlowDown();
    }
    PlaceBodyAndRunner();
}

void PlayerManager::RemainingMovement() {
    walkedDistance +=
        engine::Engine::current().clock().stepDeltaTime() * GameParameters::Instance().speedForward;
    EnterLoop();
    EndSlowDown();  // past the exit a hold no longer slows time or raises hops
    PlaceBodyAndRunner();
}

// Needs a body, which Update checks before either step. A finger kept down starts the new loop
// from zero hold time, and GameStep slows time again in the same frame.
bool PlayerManager::EnterLoop() {
    const int loop = FloorLoop(walkedDistance);
    const bool began = loop > previousFrameLoop;
    if (began) {
        EndSlowDown();
        holdingTime = 0;
        model->playerAnimator->DoJump();
        if (isMainPlayer) SoundManager::PlayHop(GetJumpHeight(loop - 1));
    }
    previousFrameLoop = loop;
    const auto& hopTrace = Shared().hopTrace;
    // Tracked apart from previousFrameLoop so that loop 0, which never counts as begun, is traced
    // too.
    if (isMainPlayer && hopTrace && loop != tracedLoop_) {
        tracedLoop_ = loop;
        hopTrace(
            fmt::format("loop={} height={:.2f} z={:.2f}", loop, GetJumpHeight(loop - 1), walkedDistance));
    }
    return began;
}

void PlayerManager::PlaceBodyAndRunner() {
    // At 1.5 loops this is 0.75 turns, or 270 degrees; dropping whole turns keeps the angle below
    // a full circle.
    const double turns = Loops(walkedDistance) / 2;  // one somersault every two loops
    Character& body = *model;
    body.transform().setLocalPosition({0, EvaluateJumpHeight(0) + JumpCorrection(), 0});
    if (body.rotateTransform)
        body.rotateTransform->setLocalEulerAngles(
            {static_cast<float>((turns - std::floor(turns)) * 360), 0, 0});
    transform().setPosition(RunnerPosition());
}

}  // namespace game
