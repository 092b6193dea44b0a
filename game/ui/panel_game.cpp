/*
 * Runs the in-game overlay through one level. Setup resets the labels, bar and hand, then starts
 * Countdown on the game manager. Countdown sets the game state to Game, and from then on Update
 * moves the progress bar and, once the runner is moving, brings up the hold's hand. Setup needs
 * the PlayerDirector and GameManager instances to exist, while Update returns quietly as long as
 * there is no GameDirector.
 */
#include "game/ui/panel_game.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/camera/main_camera.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/core/player_director.h"
#include "game/level/level_manager.h"
#include "game/runner/player_manager.h"
#include "game/sound/sound_manager.h"
#include "game/ui/finger_swipe_anim.h"
#include "game/ui/game_messages.h"
#include "game/ui/localized_text.h"
#include "game/ui/office_men_counter.h"
#include "game/util/number_format.h"

namespace game {

void PanelGame::Setup() {
    const PlayerDirector& profile = *PlayerDirector::instance;
    levelText->setText(fmt::format("{}", profile.level));
    levelNextText->setText(fmt::format("{}", profile.nextLevel()));
    scrollbarProgress->SetValueWithoutNotify(0);
    UpdatePercentProgress(0);
    // Showing the tuning is not a change of it: the slider's own range must not clip speedDrag.
    const float speedDrag = GameParameters::Instance().speedDrag;
    sliderDebug->SetValueWithoutNotify(speedDrag);
    LabelSlider(speedDrag);
    // Scale 0 hides the countdown text, including one left from an earlier level. With the
    // countdown switched off it stays hidden, since that branch never touches it.
    text321->transform().setLocalScale(engine::Vec3(0));
    gameMessages->Setup();
    if (officeMenCounter) officeMenCounter->Setup();
    // The hold's hand waits for the runner: before it runs, a hold does nothing.
    finger->gameObject().SetActive(false);
    arrowTwoWays->gameObject().SetActive(false);
    // Set before Countdown starts, because Countdown clears it again when the countdown is
    // switched off.
    holdHandDue_ = true;
    GameManager::instance->StartRoutine(Countdown(engine::Ref<PanelGame>(this)), "countdown");
}

void PanelGame::ShowHandTutorial(HandGesture gesture) {
    gesture_ = gesture;
    const bool drag = gesture == HandGesture::steer;
    // A press uses the hold movement too; for the player only the caption tells the two apart.
    finger->movementType = drag ? MovementType::linear : MovementType::hold;
    if (drag) {
        finger->handPositionA = handSwipeFrom;
        finger->handPositionB = handSwipeTo;
    } else {
        // Equal ends keep the hand at one point.
        finger->handPositionA = finger->handPositionB = handHoldPoint;
    }
    if (handCaption) {
        // Indexed by the value of HandGesture, so the captions must keep the enum's order, and a
        // new gesture needs one here or the read runs past the array.
        static constexpr const char* kCaptions[] = {"tutorial.hold", "tutorial.fire", "tutorial.steer"};
        Localize(*handCaption, kCaptions[static_cast<int>(gesture)]);
    }
    // Shown again from the start of its new gesture.
    finger->gameObject().SetActive(false);
    finger->gameObject().SetActive(true);
    arrowTwoWays->gameObject().SetActive(drag);
}

std::optional<HandGesture> PanelGame::handGesture() const {
    // gesture_ keeps its last value after the hand has gone, so the finger's object decides
    // whether there is a gesture to report.
    if (!finger || !finger->gameObject().activeSelf()) return std::nullopt;
    return gesture_;
}

void PanelGame::HideHandTutorial() {
    finger->KillAnim();
    arrowTwoWays->gameObject().SetActive(false);
}

void PanelGame::UpdatePercentProgress(float value) {
    scrollbarProgress->setSize(value);
}

// A slider at 2.3456 becomes 234.56, rounds to 235 and is stored and labelled as 2.35. The
// slider's own value is left unrounded.
void PanelGame::SetSlider() {
    // Rounded as a number: text round trips depend on the locale's decimal point.
    const float rounded =
        static_cast<float>(std::round(static_cast<double>(sliderDebug->value()) * 100.0) / 100.0);
    GameParameters::Instance().speedDrag = rounded;
    LabelSlider(rounded);
}

void PanelGame::LabelSlider(float value) {
    sliderText->setText("Slider: " + FormatGeneral(value));
}

void PanelGame::Update() {
    const GameDirector* director = GameDirector::instance.get();
    if (!director) return;
    // The hand goes with the level, and the drag once the player steers.
    if (const auto shown = handGesture();
        shown &&
        (director->levelEnded() || (*shown == HandGesture::steer && director->playerManagerMe().drag.x != 0)))
        HideHandTutorial();
    // Comes after the hand's check, so that the end of the level still hides the hand. It also
    // guards the currentLevel() call below.
    if (director->levelEnded() || !director->HasCurrentLevel()) return;
    const GameState state = GameManager::CurrentGameState();
    if (holdHandDue_ && state == GameState::Game &&
        director->playerManagerMe().statePlayer == StatePlayer::Movement) {
        // Cleared whether or not the tutorial is on, so the hand is considered once per Setup and
        // does not return after it was hidden.
        holdHandDue_ = false;
        if (director->showingHandTutorial) ShowHandTutorial(HandGesture::hold);
    }
    // In other states the bar keeps the share it last showed.
    if (state != GameState::Game && state != GameState::EndPhase) return;
    const float exit = director->currentLevel().exitDistance;
    // Without a positive distance there is no share to compute, and zero would divide by zero.
    if (exit <= 0) return;
    // 30 walked of 120 gives 0.25; walking past the exit stays at 1.
    UpdatePercentProgress(std::clamp(director->playerManagerMe().walkedDistance / exit, 0.0f, 1.0f));
}

// "3" is written at scale 0 and pops up after one second; "2" and "1" follow at two and three
// seconds. At four seconds the last text appears and the state turns to Game, so the run is
// already on while that text stays for one more second and then shrinks away.
engine::Task<> PanelGame::Countdown(engine::Ref<PanelGame> self) {
    if (!GameParameters::Instance().useCountdown) {
        // Without a countdown the hold's hand is not shown for this level.
        self->holdHandDue_ = false;
        GameManager::instance->setGameState(GameState::Game);
        // The camera is looked up again at each check, and a missing one counts as not ready yet.
        const engine::WaitUntil onGameCamera{
            [] { return MainCamera::Instance() && MainCamera::Instance()->IsGameCamera(); }};
        co_await onGameCamera;
        co_return;
    }
    const engine::Vec3 punch(0.3f);
    self->text321->transform().setLocalScale(engine::Vec3(0));
    LocalizedText::Of(*self->text321).ShowPlain("3");
    co_await engine::WaitSeconds{1};
    engine::DOScale(self->text321->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
    SoundManager::Play(Sounds::kCount);
    co_await engine::WaitSeconds{1};
    LocalizedText::Of(*self->text321).ShowPlain("2");
    engine::DOPunchScale(self->text321->transform(), punch, 0.2f, 10, 1);
    SoundManager::Play(Sounds::kCount);
    co_await engine::WaitSeconds{1};
    LocalizedText::Of(*self->text321).ShowPlain("1");
    engine::DOPunchScale(self->text321->transform(), punch, 0.2f, 10, 1);
    SoundManager::Play(Sounds::kCount);
    co_await engine::WaitSeconds{1};
    Localize(*self->text321, "countdown.go");
    engine::DOPunchScale(self->text321->transform(), punch, 0.2f, 10, 1);
    SoundManager::Play(Sounds::kGo);
    GameManager::instance->setGameState(GameState::Game);
    co_await engine::WaitSeconds{1};
    engine::DOScale(self->text321->transform(), 0.0f, 0.3f).SetEase(engine::Ease::OutBack);
}

}  // namespace game
