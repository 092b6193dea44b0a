/*
 * Keeps the player's profile in memory and moves it to and from the key-value store as JSON.
 * Waking claims the instance and loads; a missing record creates a new player and saves it at
 * once. A stored record is first parsed into a separate StoredProfile, and the fields are touched
 * only after the whole parse has succeeded. Changes to coins or level stay in memory until
 * SavePlayer() is called.
 */
#include "game/core/player_director.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "game/util/math_util.h"
#include "game/util/velmora_utils.h"

namespace game {

namespace {

// An empty optional means the member was absent from the record, which is no fault: LoadPlayer()
// then leaves that field alone.
struct StoredProfile {
    std::optional<std::string> nickname;
    std::optional<int32_t> coins, level;
};

std::optional<int32_t> ReadInt32(const nlohmann::json& record, const char* member) {
    auto it = record.find(member);
    if (it == record.end()) return std::nullopt;
    // A number written with a fraction, such as 5.0, is parsed as floating point and refused here.
    if (!it->is_number_integer()) throw std::invalid_argument(fmt::format("`{}` is not an integer", member));
    // Unsigned values are compared as unsigned, because a huge one read as int64_t would turn
    // negative: 18446744073709551615 would become -1 and pass the range test.
    if (it->is_number_unsigned() ? it->get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                                 : (it->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                    it->get<int64_t>() > std::numeric_limits<int32_t>::max()))
        throw std::invalid_argument(fmt::format("`{}` does not fit in 32 bits", member));
    return static_cast<int32_t>(it->get<int64_t>());
}

// All or nothing: any fault leaves every field as it was.
StoredProfile Parse(const std::string& text) {
    const nlohmann::json record = engine::ParseJson(text);
    if (!record.is_object()) throw std::invalid_argument("the record is not a JSON object");
    StoredProfile p;
    if (auto it = record.find("nickname"); it != record.end()) {
        if (!it->is_string()) throw std::invalid_argument("`nickname` is not a string");
        p.nickname = it->get<std::string>();
    }
    p.coins = ReadInt32(record, "coins");
    p.level = ReadInt32(record, "level");
    return p;
}

// Copies an unreadable record's text to the first backup key that is free or already holds it;
// returns that key, or nothing when the store would not take it.
std::optional<std::string> KeepUnreadable(engine::KeyValueStore& store, const std::string& text) {
    constexpr int kMaxBackups = 100;
    for (int n = 1; n <= kMaxBackups; ++n) {
        std::string key(PlayerDirector::kUnreadableKey);
        if (n > 1) key += fmt::format(".{}", n);
        if (store.HasKey(key)) {
            // Finding the same text again reuses its key, so loading one bad record repeatedly
            // does not use up the backup keys.
            if (store.GetString(key) == text) return key;
            continue;
        }
        if (!store.SetString(key, text)) return std::nullopt;
        return key;
    }
    // Reached when all 100 keys hold other texts; none of them is overwritten.
    return std::nullopt;
}

}  // namespace

void PlayerDirector::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        // Without this return the surplus holder would take over the instance and load the profile
        // as well.
        return;
    }
    instance = this;
    LoadPlayer();
}

void PlayerDirector::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void PlayerDirector::LoadPlayer() {
    engine::KeyValueStore& store = engine::KeyValueStore::Current();
    if (!store.HasKey(kKey)) {
        VelmoraUtils::Log("CREATE PLAYER");
        nickname = "You";
        coins = 0;
        level = 1;
        SavePlayer();
        return;
    }
    const std::string text = store.GetString(kKey);
    VelmoraUtils::Log(fmt::format("LOAD PLAYER: {}", text));
    StoredProfile stored;
    try {
        stored = Parse(text);
    } catch (const std::exception& e) {
        // The copy is made now because the next SavePlayer() writes to kKey and would replace the
        // unreadable text. Even if the copy fails, loading ends here with the fields unchanged.
        const std::optional<std::string> backup = KeepUnreadable(store, text);
        engine::Log::Error(
            "The stored profile \"{}\" cannot be read ({}); keeping nickname \"{}\", {} coins, level {}; {}",
            kKey, e.what(), nickname, coins, level,
            backup ? fmt::format("its text is kept under \"{}\"", *backup)
                   : std::string("its text could not be kept under another key"));
        return;
    }
    if (stored.nickname) nickname = *stored.nickname;
    if (stored.coins) coins = *stored.coins;
    // Level numbers start at 1: anything lower would make every level set-up fail.
    if (stored.level) level = std::max<int32_t>(*stored.level, 1);
}

bool PlayerDirector::SavePlayer() const {
    // The ordered JSON type keeps the members in the order they are added; the plain one would
    // sort them by name.
    nlohmann::ordered_json record;
    record["nickname"] = nickname;
    record["coins"] = coins;
    record["level"] = level;
    // A nickname that is not valid UTF-8 is saved with replacement characters rather than lost.
    return engine::KeyValueStore::Current().SetString(
        kKey, record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void PlayerDirector::AddCoins(int64_t amount) {
    // Near the limit the sum stops: 2147483600 coins plus 100 gives 2147483647.
    coins = MathUtil::AddSaturated(coins, amount);
}

int32_t PlayerDirector::nextLevel() const {
    return MathUtil::AddSaturated(level, 1);
}

}  // namespace game
