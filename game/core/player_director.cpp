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

// Copies an unreadable record, exactly as it is stored, to the first backup key that is free or
// already holds it; returns that key, or nothing when the store would not take it.
std::optional<std::string> KeepUnreadable(engine::KeyValueStore& store,
                                          const engine::KeyValueStore::Value& stored) {
    constexpr int kMaxBackups = 100;
    for (int n = 1; n <= kMaxBackups; ++n) {
        std::string key(PlayerDirector::kUnreadableKey);
        if (n > 1) key += fmt::format(".{}", n);
        if (const auto held = store.Get(key)) {
            if (*held == stored) return key;
            continue;
        }
        if (!store.Set(key, stored)) return std::nullopt;
        return key;
    }
    return std::nullopt;
}

// What the log shows of a stored value.
std::string Shown(const engine::KeyValueStore::Value& stored) {
    if (const auto* text = std::get_if<std::string>(&stored)) return *text;
    if (const auto* number = std::get_if<int>(&stored)) return fmt::format("{}", *number);
    return fmt::format("{}", std::get<float>(stored));
}

}  // namespace

void PlayerDirector::Awake() {
    if (BecomeInstance(Second::DestroysItself)) LoadPlayer();
}

void PlayerDirector::LoadPlayer() {
    engine::KeyValueStore& store = engine::Engine::current().service<engine::OpenStore>().store();
    const std::optional<engine::KeyValueStore::Value> stored = store.Get(kKey);
    if (!stored) {
        VelmoraUtils::Log("CREATE PLAYER");
        nickname = "You";
        coins = 0;
        level = 1;
        SavePlayer();
        return;
    }
    VelmoraUtils::Log(fmt::format("LOAD PLAYER: {}", Shown(*stored)));
    StoredProfile profile;
    try {
        const auto* text = std::get_if<std::string>(&*stored);
        if (!text) throw std::invalid_argument("it is stored as a number, not as text");
        profile = Parse(*text);
    } catch (const std::exception& e) {
        const std::optional<std::string> backup = KeepUnreadable(store, *stored);
        engine::Log::Error(
            "The stored profile \"{}\" cannot be read ({}); keeping nickname \"{}\", {} coins, level {}; {}",
            kKey, e.what(), nickname, coins, level,
            backup ? fmt::format("its text is kept under \"{}\"", *backup)
                   : std::string("its text could not be kept under another key"));
        return;
    }
    if (profile.nickname) nickname = *profile.nickname;
    // A balance below nothing and a level below the first are read as the least there is: a
    // level below 1 would make every level set-up fail.
    if (profile.coins) coins = std::max<int32_t>(*profile.coins, 0);
    if (profile.level) level = std::max<int32_t>(*profile.level, 1);
}

bool PlayerDirector::SavePlayer() const {
    nlohmann::ordered_json record;
    record["nickname"] = nickname;
    record["coins"] = coins;
    record["level"] = level;
    // A nickname that is not valid UTF-8 is saved with replacement characters rather than lost.
    return engine::Engine::current().service<engine::OpenStore>().store().SetString(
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
