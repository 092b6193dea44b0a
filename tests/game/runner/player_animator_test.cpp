// Tests: game/runner/player_animator.cpp
#include "game/runner/player_animator.h"

#include <gtest/gtest.h>

#include <set>

#include "content/characters.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/runner/character.h"

namespace game {
namespace {

// The random poses stay inside what the body's state machine knows, and every one of them comes up.
TEST(PlayerAnimatorTest, RandomPosesAreDrawnFromTheirWholeRangeOnly) {
    engine::Engine engine;
    content::RegisterCharacterTemplates();
    engine::GameObject& body = engine::Instantiate(content::kMainCharacter);
    PlayerAnimator& driver = *body.GetComponent<Character>()->playerAnimator;
    driver.Setup();
    std::set<float> poses, dances;
    for (int i = 0; i < 200; ++i) {
        driver.DoFly();
        poses.insert(driver.animator->GetFloat(PlayerAnimator::Superman));
        driver.DoVictory();
        dances.insert(driver.animator->GetFloat(PlayerAnimator::VictoryDance));
    }
    EXPECT_EQ(poses, (std::set<float>{0, 1, 2}));
    EXPECT_EQ(dances, (std::set<float>{0, 1}));
    EXPECT_FALSE(driver.isWalking);
}

}  // namespace
}  // namespace game
