#include "game/ui/panel_result.h"

#include <fmt/format.h>

#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/core/game_director.h"
#include "game/core/menu_director.h"
#include "game/level/color_manager.h"
#include "game/sound/sound_manager.h"
#include "game/util/number_format.h"

namespace game {

PanelResult::PanelResult() {
    RegisterInvokable("ShowButtons", [this] { ShowButtons(); });
}

void PanelResult::ShowButtons() {
    buttonNext->SetActive(true);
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
    textCoins->setText(fmt::format("{}", coins));
    textMultiplier->setText("x" + FormatFixed(multiplier, 1));
    textCoinsMultiplied->setText(fmt::format("{}", coinsMultiplied));
    coinsPanel->SetActive(false);
    textMultiplier->gameObject().SetActive(false);
    coinsMultipliedPanel->SetActive(false);
    confetiFX->Play();
    buttonNext->SetActive(false);
    engine::Tasks::Run(Reveal(engine::Ref<PanelGameOver>(this)), "reveal");
}

engine::Task<> PanelGameOver::Reveal(engine::Ref<PanelGameOver> self) {
    co_await engine::WaitSeconds{0.5f};
    self->coinsPanel->SetActive(true);
    SoundManager::PlayRevealRow(0);
    co_await engine::WaitSeconds{0.5f};
    self->textMultiplier->gameObject().SetActive(true);
    SoundManager::PlayRevealRow(1);
    co_await engine::WaitSeconds{0.5f};
    self->coinsMultipliedPanel->SetActive(true);
    SoundManager::PlayRevealRow(2);
    co_await engine::WaitSeconds{0.5f};
    self->ShowButtons();
}

void PanelGameOver::TryAgain() {
    confetiFX->Stop(engine::StopBehavior::StopEmittingAndClear);
    PanelResult::TryAgain();
}

void PanelLose::Setup(float delay, std::string_view reason) {
    if (textReason && !reason.empty()) textReason->setText(std::string(reason));
    Show(delay);
    buttonNext->SetActive(false);
    Invoke("ShowButtons", delay + 0.5f);
}

}  // namespace game
