/*
 * Keeps the amount on the bar in one float and rewrites the label whenever it changes. Setup loads
 * the balance, Update adds what the level's count has gained since it last looked, and CountTo
 * tweens the float to a given balance.
 */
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
    // A count still running would overwrite the fresh balance on its next step.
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
    // A count passes through fractions, which are shown as the next whole coin: 12.1 reads 13.
    textCoins->setText(fmt::format("{}", static_cast<long long>(std::ceil(coins))));
}

void PanelTopGame::CountTo(float balance, float seconds) {
    count_.Kill(false);
    // The bar is the tween's target: the tween dies with it, so it may hold the bar itself.
    count_ = engine::Tweens::To<float>([this] { return coins; },
                                       [this](float value) {
                                           coins = value;
                                           ShowAmount();
                                       },
                                       balance, seconds)
                 .SetTarget(*this);
    Punch();
}

void PanelTopGame::Punch() {
    twCoins.Kill(false);
    // A punch killed midway leaves the text at an odd scale; starting from 1 keeps quick pick-ups
    // from adding up to a lasting size change.
    textCoins->transform().setLocalScale(engine::Vec3(1));
    twCoins = engine::DOPunchScale(textCoins->transform(), engine::Vec3(0.3f), 0.2f, 10, 1);
}

void PanelTopGame::Update() {
    const GameDirector* director = GameDirector::instance.get();
    if (!director || director->levelEnded()) return;
    if (director->amountCollectable > collectedShown_) {
        // Only the difference is added: with 5 collected and 3 already shown, the bar gains 2.
        AddCoins(static_cast<float>(director->amountCollectable - collectedShown_));
        collectedShown_ = director->amountCollectable;
    }
}

}  // namespace game
