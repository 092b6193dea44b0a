#include "game/core/time_controller.h"

#include "engine/core/engine.h"
#include "game/core/game_parameters.h"
#include "game/util/math_util.h"

namespace game {

namespace {
constexpr float kPausedRate = 0.001f;
}

void TimeController::SetRate(float rate) {
    engine::Engine::current().clock().SetTimeScale(rate);
    lastWrittenRate_ = rate;
}

void TimeController::Setup() {
    EndSlowDownNow();
}

void TimeController::SlowDown() {
    if (!checkScale) lastSlowdownTime = engine::Engine::current().clock().time;
    checkScale = true;
}

void TimeController::EndSlowDown() {
    checkScale = false;
}

void TimeController::EndSlowDownNow() {
    SetRate(GameParameters::Instance().timeScale);
    checkScale = false;
}

void TimeController::Pause() {
    paused_ = true;
    SetRate(0);  // our own, so that Resume does not take it for someone else's pause
}

void TimeController::Resume() {
    paused_ = false;
    Update();
}

void TimeController::Update() {
    if (paused_) {
        SetRate(0);
        return;
    }
    const GameParameters& p = GameParameters::Instance();
    if (checkScale) {
        const double now = engine::Engine::current().clock().time;
        SetRate(MathUtil::ClampedMap(static_cast<float>(now - lastSlowdownTime), 0, p.slowdownEaseTime,
                                     p.timeScale, p.slowdownTimeScale));
        return;
    }
    // A rate at or below kPausedRate is a pause and is held, unless it is our own slow-down
    // rate: that one is always undone, or game time would stay frozen after the release.
    engine::Clock& clock = engine::Engine::current().clock();
    const float rate = clock.timeScale;
    if (rate <= kPausedRate && rate != lastWrittenRate_) {
        clock.SetTimeScale(0);
        return;
    }
    SetRate(p.timeScale);
}

}  // namespace game
