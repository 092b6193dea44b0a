#include "game/ui/panel_top_game.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/core/game_director.h"
#include "game/core/player_director.h"

namespace game {

void PanelTopGame::Setup() {
    count_.Kill(false);
    coins = static_cast<float>(PlayerDirector::instance->coins);
    ShowAmount();
    collectedShown_ = 0;
}

void PanelTopGame::AddCoins(float add) {
    coins += add;
    ShowAmount();
    Punch();
}

void PanelTopGame::ShowAmount() {
    textCoins->setText(fmt::format("{}", static_cast<long long>(std::ceil(coins))));
}

void PanelTopGame::CountTo(float balance, float seconds) {
    count_.Kill(false);
    engine::Ref<PanelTopGame> self(this);
    count_ = engine::Tweens::To<float>([self] { return self ? self->coins : 0.0f; },
                                       [self](float value) {
                                           if (!self) return;
                                           self->coins = value;
                                           self->ShowAmount();
                                       },
                                       balance, seconds);
    Punch();
}

void PanelTopGame::Punch() {
    twCoins.Kill(false);
    textCoins->transform().setLocalScale(engine::Vec3(1));
    twCoins = engine::DOPunchScale(textCoins->transform(), engine::Vec3(0.3f), 0.2f, 10, 1);
}

void PanelTopGame::Update() {
    const GameDirector* director = GameDirector::instance.get();
    if (!director || director->levelEnded()) return;
    if (director->amountCollectable > collectedShown_) {
        AddCoins(static_cast<float>(director->amountCollectable - collectedShown_));
        collectedShown_ = director->amountCollectable;
    }
}

}  // namespace game
