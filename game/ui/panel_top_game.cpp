#include "game/ui/panel_top_game.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "game/core/game_director.h"
#include "game/core/player_director.h"

namespace game {

void PanelTopGame::Setup() {
    coins = static_cast<float>(PlayerDirector::instance->coins);
    textCoins->setText(fmt::format("{}", PlayerDirector::instance->coins));
    collectedShown_ = 0;
}

void PanelTopGame::AddCoins(float add) {
    coins += add;
    textCoins->setText(fmt::format("{}", static_cast<long long>(std::ceil(coins))));
    twCoins.Kill(false);
    textCoins->transform().setLocalScale(engine::Vec3(1));
    twCoins = engine::DOPunchScale(textCoins->transform(), engine::Vec3(0.3f), 0.2f, 10, 1);
}

void PanelTopGame::Update() {
    const GameDirector* director = GameDirector::instance.get();
    if (!director) return;
    if (!director->levelEnded()) {
        if (director->amountCollectable > collectedShown_) {
            AddCoins(static_cast<float>(director->amountCollectable - collectedShown_));
            collectedShown_ = director->amountCollectable;
        }
        return;
    }
    // The level has paid out: settle on the new balance (after a win, the multiplied reward).
    const float balance = static_cast<float>(PlayerDirector::instance->coins);
    if (balance != coins) AddCoins(balance - coins);
}

}  // namespace game
