/*
 * Fills and shows the win and lose cards. Each Setup shows its card, brings the unsaved notice up
 * to date and hides the button. On a win a coroutine then reveals the rows beat by beat and ends
 * with the button; on a loss a delayed call by name brings the button up. TryAgain rebuilds the
 * level inside the loading curtain's callback, so the swap happens once the curtain's entrance has
 * ended.
 */
#include "game/ui/panel_result.h"

#include "game/ui/localized_text.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/platform/key_value_store.h"
#include "engine/render/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_director.h"
#include "game/core/menu_director.h"
#include "game/core/player_director.h"
#include "game/level/color_manager.h"
#include "game/sound/sound_manager.h"
#include "game/ui/panel_top_game.h"
#include "game/util/number_format.h"

namespace game {

PanelResult::PanelResult() {
    // Registered by name because PanelLose::Setup reaches it through Invoke.
    RegisterInvokable("ShowButtons", [this] { ShowButtons(); });
}

void PanelResult::ShowButtons() {
    buttonNext->SetActive(true);
}

void PanelResult::ShowStoreNotice() {
    if (!noticeUnsaved) return;
    const bool unsaved =
        !engine::Engine::current().service<engine::OpenStore>().store().unsavedKeys().empty();
    // The notice's own active state records whether the card has been grown, so the height changes
    // only when that state flips. With noticeRoom 80, going up adds 80, a second call while still
    // unsaved adds nothing, and going down takes the 80 off again.
    if (noticeUnsaved->activeSelf() == unsaved) return;
    noticeUnsaved->SetActive(unsaved);
    if (card) card->setSizeDelta(card->sizeDelta() + engine::Vec2{0, unsaved ? noticeRoom : -noticeRoom});
}

void PanelResult::TryAgain() {
    engine::Ref<PanelResult> self(this);
    MenuDirector::instance->panelLoading->Show(0, [self] {
        if (ColorManager* colors = ColorManager::Instance()) colors->ChangeRandomPalette();
        self->Hide(0);
        GameDirector::instance->Setup();
        MenuDirector::instance->panelLoading->Hide(0);
    });
}

void PanelGameOver::Setup(int /*position*/, int coins, int coinsMultiplied, float multiplier, float delay) {
    Show(delay);
    ShowStoreNotice();
    textCoins->setText(fmt::format("{}", coins));
    textMultiplier->setText("x" + FormatFixed(multiplier, 1));
    textCoinsMultiplied->setText(fmt::format("{}", coinsMultiplied));
    coinsPanel->SetActive(false);
    textMultiplier->gameObject().SetActive(false);
    coinsMultipliedPanel->SetActive(false);
    confetiFX->Play();
    buttonNext->SetActive(false);
    // Cleared before Reveal starts, since Beat reads it: a skip left from an earlier win would end
    // the waits at once.
    skipped_ = false;
    if (revealSkip) revealSkip->SetActive(true);
    engine::Tasks::Run(Reveal(engine::Ref<PanelGameOver>(this)), "reveal");
}

engine::WaitUntil PanelGameOver::Beat(engine::Ref<PanelGameOver> self) {
    // The deadline is fixed when the beat is made: one made at game time 10.0 ends at 10.5. A
    // destroyed panel ends the wait too, so that Reveal can wake and leave.
    const double until = engine::Engine::current().clock().time + 0.5;
    return engine::WaitUntil{
        [self, until] { return !self || self->skipped_ || engine::Engine::current().clock().time >= until; }};
}

engine::Task<> PanelGameOver::Reveal(engine::Ref<PanelGameOver> self) {
    const engine::WaitUntil first = Beat(self);
    co_await first;
    // The panel may have been destroyed during the wait, so the Ref is tested after each one,
    // before any member is touched.
    if (!self) co_return;
    self->coinsPanel->SetActive(true);
    // A skipped reveal sounds its last row only.
    if (!self->skipped_) SoundManager::PlayRevealRow(0);
    const engine::WaitUntil second = Beat(self);
    co_await second;
    if (!self) co_return;
    self->textMultiplier->gameObject().SetActive(true);
    if (!self->skipped_) SoundManager::PlayRevealRow(1);
    const engine::WaitUntil third = Beat(self);
    co_await third;
    if (!self) co_return;
    self->coinsMultipliedPanel->SetActive(true);
    SoundManager::PlayRevealRow(2);
    // Unskipped, the count starts about 1.5 seconds in and takes 0.45, so it ends just before the
    // button comes at 2.
    if (PanelTopGame* top = MenuDirector::instance ? MenuDirector::instance->panelTopGame.get() : nullptr)
        top->CountTo(static_cast<float>(PlayerDirector::instance->coins), kCountUpSeconds);
    const engine::WaitUntil fourth = Beat(self);
    co_await fourth;
    if (!self) co_return;
    self->ShowButtons();
    if (self->revealSkip) self->revealSkip->SetActive(false);
}

void PanelGameOver::TryAgain() {
    // Particles already in the air are cleared as well, before the curtain starts to come up.
    confetiFX->Stop(engine::StopBehavior::StopEmittingAndClear);
    PanelResult::TryAgain();
}

// The limit itself counts as close: 0.75 gives lose.titleClose, 0.74 gives lose.titleOut.
std::string_view PanelLose::TitleKey(float progress) {
    return progress >= kNearlyThere ? "lose.titleClose" : "lose.titleOut";
}

void PanelLose::Setup(float delay, std::string_view reasonKey, const Texts::Args& args, float progress) {
    if (textTitle) Localize(*textTitle, std::string(TitleKey(progress)));
    if (textReason && !reasonKey.empty()) LocalizedText::Of(*textReason).Show(std::string(reasonKey), args);
    Show(delay);
    ShowStoreNotice();
    buttonNext->SetActive(false);
    // Counted from this call, so the show's delay is added in: a delay of 1 brings the button at
    // 1.5 seconds.
    Invoke("ShowButtons", delay + 0.5f);
}

}  // namespace game
