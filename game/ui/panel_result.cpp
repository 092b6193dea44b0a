#include "game/ui/panel_result.h"

#include <fmt/format.h>

#include "game/core/game_director.h"
#include "game/core/menu_director.h"
#include "game/ui/screen_button.h"

namespace game {

// Registered on creation, not on waking: a panel is inactive until it is shown, and the lose
// panel schedules its button before that.
PanelResult::PanelResult() {
    RegisterInvokable("ShowButtons", [this] { ShowButtons(); });
}

void PanelResult::Awake() {
    engine::Ref<PanelResult> self(this);
    if (buttonNext)
        buttonNext->onClick = [self] {
            if (self) self->TryAgain();
        };
}

void PanelResult::ShowButtons() {
    if (buttonNext) buttonNext->gameObject().SetActive(true);
}

void PanelResult::TryAgain() {
    engine::Ref<PanelResult> self(this);
    MenuDirector::instance->panelLoading->Show(0, [self] {
        self->Hide(0);
        GameDirector::instance->Setup();
        MenuDirector::instance->panelLoading->Hide(0);
    });
}

void PanelGameOver::Setup(int /*position*/, int coins, int coinsMultiplied, float multiplier, float delay) {
    Show(delay);
    textCoins = fmt::format("{}", coins);
    textMultiplier = fmt::format("x{:.1f}", multiplier);
    textCoinsMultiplied = fmt::format("{}", coinsMultiplied);
    for (auto* row : {&coinsPanel, &multiplierRow, &coinsMultipliedPanel})
        if (*row) (*row)->SetActive(false);
    if (buttonNext) buttonNext->gameObject().SetActive(false);
    StartRoutine(Reveal(engine::Ref<PanelGameOver>(this)), "reveal");
}

engine::Task<> PanelGameOver::Reveal(engine::Ref<PanelGameOver> self) {
    co_await engine::WaitSeconds{0.5f};
    if (self->coinsPanel) self->coinsPanel->SetActive(true);
    co_await engine::WaitSeconds{0.5f};
    if (self->multiplierRow) self->multiplierRow->SetActive(true);
    co_await engine::WaitSeconds{0.5f};
    if (self->coinsMultipliedPanel) self->coinsMultipliedPanel->SetActive(true);
    co_await engine::WaitSeconds{0.5f};
    self->ShowButtons();
}

void PanelLose::Setup(float delay) {
    Show(delay);
    if (buttonNext) buttonNext->gameObject().SetActive(false);
    Invoke("ShowButtons", delay + 0.5f);
}

}  // namespace game
