#pragma once
// The player's profile: nickname, coin balance and the level to play next. It lives in the
// key-value store under "PLAYER" as compact JSON, {"nickname":"You","coins":0,"level":1} for a new
// player, loaded when the holder wakes and written back by every writer after its change.
//
// A save the store cannot take leaves the fields as they are: the progress lives on in memory,
// and the store keeps trying to write it (see KeyValueStore).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/update_order.h"
#include "game/util/singleton.h"

namespace game {

class PlayerDirector : public StaticInstance<PlayerDirector> {
  public:
    static constexpr int kUpdateOrder = UpdateOrder::kSharedState;
    static constexpr std::string_view kKey = "PLAYER";
    // A stored record that cannot be read is kept here before any save replaces it.
    static constexpr std::string_view kUnreadableKey = "PLAYER.unreadable";

    // The first holder that woke; a later one destroys its own object when it wakes.

    std::string nickname = "You";
    int32_t coins = 0;  // never below 0
    int32_t level = 1;  // 1-based; never below 1

    // Becomes `instance` and loads the profile; a later one destroys its own object.
    void Awake() override;

    // Reads the stored record over the fields, or creates and saves a new player's record. Coins
    // below 0 are read as 0 and a level below 1 as 1. A record that is not a JSON object with
    // members of the right types (or is not stored as text) is logged and ignored as a whole: the
    // fields keep their values, and the record, exactly as stored, is copied under kUnreadableKey
    // (or "PLAYER.unreadable.2" and on, when that already holds another one) before the next save
    // replaces it.
    void LoadPlayer();
    // False when the store could not take the record yet (it logs why).
    bool SavePlayer() const;

    // coins += amount, saturating at the 32-bit limits instead of wrapping.
    void AddCoins(int64_t amount);
    // The level after this one; the last level number there is is followed by itself.
    int32_t nextLevel() const;
    void AdvanceLevel() { level = nextLevel(); }
};

}  // namespace game
