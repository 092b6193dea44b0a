// Tests: content/game_content.cpp, game/core/update_order.h
// The game scene made with its parts in reverse plays the same levels, to the frame and to where
// the camera ends: the order its components run in comes from their types, not from the order
// the builder makes them in.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/bot.h"
#include "content/game_content.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "support/bot_run.h"

namespace {

struct Played {
    std::vector<std::string> levels;  // each level's line, then where the main camera stood
    std::string profile;
};

Played PlayThreeLevels(content::BotStyle style, content::PartOrder order) {
    Played out;
    const game::testing::BotRun run = game::testing::PlayFromScratch(
        style, 3, 5,
        [&](const content::LevelResult& r) {
            const engine::Transform& camera = engine::GameObject::FindWithTag("MainCamera")->transform();
            const engine::Vec3 p = camera.position();
            const engine::Quat q = camera.rotation();
            out.levels.push_back(
                fmt::format("{} camera={} {} {} {} {} {} {}", r.Line(), p.x, p.y, p.z, q.x, q.y, q.z, q.w));
        },
        order);
    out.profile = run.profile;
    return out;
}

class ScenePartOrder : public ::testing::TestWithParam<content::BotStyle> {};

TEST_P(ScenePartOrder, TheSceneMadeBackwardsPlaysTheSameLevels) {
    const Played written = PlayThreeLevels(GetParam(), content::PartOrder::AsWritten);
    const Played reversed = PlayThreeLevels(GetParam(), content::PartOrder::Reversed);
    ASSERT_EQ(written.levels.size(), 3u);
    EXPECT_EQ(reversed.levels, written.levels);
    EXPECT_EQ(reversed.profile, written.profile);
}

INSTANTIATE_TEST_SUITE_P(Bots, ScenePartOrder,
                         ::testing::Values(content::BotStyle::good, content::BotStyle::careless),
                         [](const auto& info) {
                             return info.param == content::BotStyle::good ? "good" : "careless";
                         });

}  // namespace
