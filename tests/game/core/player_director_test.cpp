// Tests: game/core/player_director.cpp
#include "game/core/player_director.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"

namespace game {
namespace {

// Checks how PlayerDirector loads, repairs, saves and backs up the player's record, kept as JSON
// text under the key "PLAYER". SetUp opens a store in a fresh temporary directory, and a test puts
// a record there before calling Wake, because adding the component is what loads it. Error log
// lines are gathered in `errors_` so that a test can count them. A test that wakes a second holder
// to reload must first destroy the earlier one and run a frame.
class PlayerDirectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // array.
        char pattern[] = "/tmp/player_director_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        store_ = &engine::Engine::current().service<engine::OpenStore>().Open(dir_);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Error) errors_.emplace_back(m);
        });
    }
    void TearDown() override {
        // The sink captures `this`, so it is removed before the fixture goes away. The store is
        // then closed before its directory is deleted.
        engine::Log::SetSink({});
        engine::Engine::current().service<engine::OpenStore>().Close();
        std::filesystem::remove_all(dir_);
    }
    PlayerDirector& Wake() { return engine::GameObject::Create("profile").AddComponent<PlayerDirector>(); }

    engine::Engine engine_;
    std::filesystem::path dir_;
    engine::KeyValueStore* store_ = nullptr;
    std::vector<std::string> errors_;
};

TEST_F(PlayerDirectorTest, FirstStartStoresTheNewPlayerRecord) {
    PlayerDirector& p = Wake();
    EXPECT_EQ(store_->GetString("PLAYER"), R"({"nickname":"You","coins":0,"level":1})");
    EXPECT_EQ(PlayerDirector::instance.get(), &p);
}

// The stored text differs from what a save writes in key order, spacing and an additional key, so
// a rewrite on load would be noticed. The save then writes just the three known fields in its own
// order and drops `extra`.
TEST_F(PlayerDirectorTest, StoredRecordLoadsWithoutBeingRewrittenAndSavesInOrder) {
    const std::string stored = R"({"level":7, "coins":120, "nickname":"Ana", "extra":true})";
    store_->SetString("PLAYER", stored);
    PlayerDirector& p = Wake();
    EXPECT_EQ(p.nickname, "Ana");
    EXPECT_EQ(p.coins, 120);
    EXPECT_EQ(p.level, 7);
    EXPECT_EQ(store_->GetString("PLAYER"), stored);

    p.AddCoins(40);
    p.level += 1;
    p.SavePlayer();
    EXPECT_EQ(store_->GetString("PLAYER"), R"({"nickname":"Ana","coins":160,"level":8})");
}

TEST_F(PlayerDirectorTest, NicknameWithQuotesBackslashesAndNonAsciiRoundTrips) {
    {
        PlayerDirector& p = Wake();
        p.nickname = "Zoë \"Z\" \\o/ 日本\n";
        p.SavePlayer();
        EXPECT_EQ(store_->GetString("PLAYER"),
                  "{\"nickname\":\"Zoë \\\"Z\\\" \\\\o/ 日本\\n\",\"coins\":0,\"level\":1}");
        // Without this the next Wake would add a second holder, which gives way to the first and
        // proves nothing about loading.
        engine::Destroy(p.gameObject());
        engine_.RunFrame(0.02f);
    }
    EXPECT_EQ(Wake().nickname, "Zoë \"Z\" \\o/ 日本\n");
}

// `text` is stored before the holder wakes; the fields after it are what the holder must contain
// then, and `error` tells whether exactly one error is logged.
struct StoredCase {
    const char* name;
    const char* text;
    const char* nickname;
    int coins, level;
    bool error;
};

class PlayerDirectorRecords : public PlayerDirectorTest, public ::testing::WithParamInterface<StoredCase> {};

// The holder's fields before loading are "You", 0 coins, level 1.
TEST_P(PlayerDirectorRecords, LoadsOverTheFieldsOrKeepsThemWhole) {
    const StoredCase& c = GetParam();
    store_->SetString("PLAYER", c.text);
    PlayerDirector& p = Wake();
    EXPECT_EQ(p.nickname, c.nickname);
    EXPECT_EQ(p.coins, c.coins);
    EXPECT_EQ(p.level, c.level);
    EXPECT_EQ(errors_.size(), c.error ? 1u : 0u);
    EXPECT_EQ(store_->GetString("PLAYER"), c.text);  // never rewritten on load
}

// Values of the right type but out of range are corrected silently: coins of -500 become 0 and a
// level of -4 becomes 1. A value of the wrong type rejects the whole record, so "coins_as_text"
// keeps the nickname "You" although "N" was readable. 4294967296 is 2^32, which would wrap to 0 in
// 32 bits, and is rejected instead.
INSTANTIATE_TEST_SUITE_P(
    Records, PlayerDirectorRecords,
    ::testing::Values(
        StoredCase{"partial", R"({"coins":5})", "You", 5, 1, false},
        StoredCase{"level_zero", R"({"nickname":"N","coins":1,"level":0})", "N", 1, 1, false},
        StoredCase{"level_negative", R"({"level":-4})", "You", 0, 1, false},
        StoredCase{"coins_negative", R"({"nickname":"N","coins":-500,"level":6})", "N", 0, 6, false},
        StoredCase{"coins_and_level_negative", R"({"coins":-500,"level":-3})", "You", 0, 1, false},
        StoredCase{"not_json", R"({"nickname":"N","coins":)", "You", 0, 1, true},
        StoredCase{"not_an_object", R"([1,2,3])", "You", 0, 1, true},
        StoredCase{"coins_as_text", R"({"nickname":"N","coins":"12"})", "You", 0, 1, true},
        StoredCase{"fractional_level", R"({"level":2.5,"coins":3})", "You", 0, 1, true},
        StoredCase{"coins_beyond_32_bits", R"({"coins":4294967296})", "You", 0, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An unreadable record outlives the save that replaces it, under a key no later bad record
// takes from it; the log says which.
TEST_F(PlayerDirectorTest, AnUnreadableRecordIsKeptBeforeTheFirstSaveReplacesIt) {
    struct Step {
        const char* stored;  // "PLAYER" before the holder wakes
        const char* keptUnder;
    };
    // The third text differs from the one already kept, so it gets the next numbered key and does
    // not replace the first.
    const Step steps[] = {
        {R"({"nickname":"Ana","coins":)", "PLAYER.unreadable"},
        {R"({"nickname":"Ana","coins":)", "PLAYER.unreadable"},  // the same text: kept once
        {R"({"level":"seven"})", "PLAYER.unreadable.2"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.stored);
        store_->SetString("PLAYER", step.stored);
        // Cleared so that the count below covers this wake alone.
        errors_.clear();
        PlayerDirector& p = Wake();
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(std::string("kept under \"") + step.keptUnder + "\""), std::string::npos)
            << errors_[0];
        EXPECT_EQ(store_->GetString(step.keptUnder), step.stored);
        p.level = 4;
        // The copy was made while loading, so this save can replace "PLAYER" with the default
        // fields and the new level.
        p.SavePlayer();
        EXPECT_EQ(store_->GetString("PLAYER"), R"({"nickname":"You","coins":0,"level":4})");
        engine::Destroy(p.gameObject());
        engine_.RunFrame(0.02f);
    }
    EXPECT_EQ(store_->GetString("PLAYER.unreadable"), steps[0].stored);
    EXPECT_FALSE(store_->HasKey("PLAYER.unreadable.3"));
}

// A record stored with another type than text is kept aside with that type and value.
TEST_F(PlayerDirectorTest, AnUnreadableRecordIsKeptExactlyAsStored) {
    // The explicit length of 12 keeps the NUL after the colon and the two characters behind it; a
    // string built from the bare literal would end at the NUL.
    const engine::KeyValueStore::Value stored[] = {12, 2.5f, std::string("{\"coins\":\0junk", 12)};
    for (const engine::KeyValueStore::Value& value : stored) {
        SCOPED_TRACE(value.index());
        // Removes the copy kept in the previous round, so each value lands under the unnumbered
        // key.
        store_->DeleteAll();
        store_->Set("PLAYER", value);
        errors_.clear();
        PlayerDirector& p = Wake();
        EXPECT_EQ(errors_.size(), 1u);
        EXPECT_EQ(store_->Get("PLAYER.unreadable"), value);
        EXPECT_EQ(p.level, 1);
        engine::Destroy(p.gameObject());
        engine_.RunFrame(0.02f);
    }
}

// From 10 below the 32-bit maximum, adding 40 would pass it by 30, so the total stops at the
// maximum. The last step shows that a total at the limit can still go down.
TEST_F(PlayerDirectorTest, CoinRewardsSaturateInsteadOfWrapping) {
    PlayerDirector& p = Wake();
    p.coins = std::numeric_limits<int32_t>::max() - 10;
    p.AddCoins(40);
    EXPECT_EQ(p.coins, std::numeric_limits<int32_t>::max());
    // Adding this to the current coins would overflow even a 64-bit sum, so the limit has to hold
    // for the largest argument as well.
    p.AddCoins(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(p.coins, std::numeric_limits<int32_t>::max());
    p.AddCoins(-5);
    EXPECT_EQ(p.coins, std::numeric_limits<int32_t>::max() - 5);
}

// The 9 coins mark the first holder, so reading them through `instance` shows that the newcomer
// neither replaced it nor reset its fields.
TEST_F(PlayerDirectorTest, SecondHolderGivesWay) {
    PlayerDirector& first = Wake();
    first.coins = 9;
    engine::Ref<engine::GameObject> second = engine::GameObject::Create("second");
    second->AddComponent<PlayerDirector>();
    engine_.RunFrame(0.02f);
    EXPECT_FALSE(second);
    EXPECT_EQ(PlayerDirector::instance->coins, 9);
}

}  // namespace
}  // namespace game
