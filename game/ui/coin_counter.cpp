/*
 * Writes the director's coin count each frame and leaves the text unchanged while there is no
 * director.
 */
#include "game/ui/coin_counter.h"

#include <fmt/format.h>

#include "engine/ui/text.h"
#include "game/core/game_director.h"

namespace game {

void CoinCounter::Update() {
    if (const GameDirector* director = GameDirector::instance.get())
        coinAmountText->setText(fmt::format("{}", director->amountCollectable));
}

}  // namespace game
