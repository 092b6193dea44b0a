// Tests: content/bot.cpp, engine/core/random.cpp, game/core/game_director.cpp, game/core/player_director.cpp
// The same seed and frame time give the same game: three levels played twice by the bot, from a
// fresh store each time, end with the same lines, the same stored profile and the same world.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "content/bot.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "support/bot_run.h"

namespace {

// Boils a run down to an Outcome and compares two runs made with the same arguments, once for each
// bot style. The run's callback collects a result line per level and hashes the world when the
// third one reports; the profile is taken from the finished run.
struct Outcome {
    std::vector<std::string> lines;
    std::string profile;
    uint64_t world = 0;  // every object's place when the last level ended
};

// FNV-1a: xor in a byte, then multiply, letting the unsigned product wrap. Taking the hash so far
// as an argument lets calls be chained.
uint64_t Fnv(uint64_t h, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

uint64_t WorldHash() {
    uint64_t h = 14695981039346656037ull;
    // Chaining makes the hash depend on order, so both runs must also list their transforms in the
    // same order.
    for (const engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true)) {
        const engine::Vec3 p = t->position();
        const engine::Quat q = t->rotation();
        // The raw bits are hashed, so there is no tolerance: even 0 against -0 gives another hash.
        const float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        h = Fnv(h, values, sizeof values);
        h = Fnv(h, t->name().data(), t->name().size());
    }
    return h;
}

Outcome PlayThreeLevels(content::BotStyle style) {
    Outcome out;
    const game::testing::BotRun run =
        game::testing::PlayFromScratch(style, 3, 11, [&](const content::LevelResult& r) {
            out.lines.push_back(r.Line());
            if (out.lines.size() == 3) out.world = WorldHash();
        });
    out.profile = run.profile;
    return out;
}

class Determinism : public ::testing::TestWithParam<content::BotStyle> {};

TEST_P(Determinism, ThreeLevelsTwiceGiveTheSameGame) {
    const Outcome first = PlayThreeLevels(GetParam());
    const Outcome second = PlayThreeLevels(GetParam());
    // Without this, two runs that both stopped early could compare equal, with world still 0 in
    // each.
    ASSERT_EQ(first.lines.size(), 3u);
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_FALSE(first.profile.empty());
    // Comparing hashes makes a mismatch print two numbers instead of two whole profiles.
    EXPECT_EQ(std::hash<std::string>{}(first.profile), std::hash<std::string>{}(second.profile));
    EXPECT_EQ(first.world, second.world);
}

INSTANTIATE_TEST_SUITE_P(Bots, Determinism,
                         ::testing::Values(content::BotStyle::good, content::BotStyle::careless,
                                           content::BotStyle::idle),
                         [](const auto& info) {
                             // GoogleTest needs a unique name for each parameter, so a new style
                             // needs its own case; falling through to the default would repeat
                             // "good".
                             switch (info.param) {
                                 case content::BotStyle::careless:
                                     return "careless";
                                 case content::BotStyle::idle:
                                     return "idle";
                                 default:
                                     return "good";
                             }
                         });

}  // namespace
