// Tests: game/level/level_manager.cpp, game/level/level_piece.cpp
// A level slot building its course from a small catalogue of pieces made here, so the placement
// rules show whatever the shipped pieces look like.

#include "game/level/level_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "game/core/game_parameters.h"
#include "game/core/prefabs_manager.h"
#include "game/runner/cannon_animator.h"

namespace game {
namespace {

using engine::Vec3;

// Each piece carries one coin, hidden under an inactive child, so that Setup must find it and
// wake it; the end piece also has its exit 2 units up and 3 to the side, and the cannon.
void RegisterPiece(const std::string& name, float length, bool end = false) {
    engine::Engine::current().service<engine::Templates>().Register(
        name, [length, end](engine::GameObject& root) {
            root.AddComponent<LevelPiece>().length = length;
            engine::GameObject& holder = engine::GameObject::Create("holder", &root.transform());
            holder.SetActive(false);
            engine::GameObject::Create("coin", &holder.transform()).AddComponent<Collectable>();
            if (!end) return;
            engine::GameObject& exit = engine::GameObject::Create("exit", &root.transform());
            exit.transform().setLocalPosition({3, 2, 0});
            root.GetComponent<LevelPiece>()->exitZone = exit.transform();
            root.AddComponent<CannonAnimator>();
        });
}

class LevelManagerTest : public ::testing::Test {
  protected:
    LevelManagerTest() {
        RegisterPiece("TestStart", 4);
        RegisterPiece("TestA", 6);
        RegisterPiece("TestB", 3);
        RegisterPiece("TestC", 5);
        RegisterPiece("TestEnd", 8, true);
        PrefabsManager& prefabs = PrefabsManager::Instance();
        prefabs.levelStartPieces = {"TestStart"};
        prefabs.levelPieces = {"TestA", "TestB", "TestC"};
        prefabs.levelEndPieces = {"TestEnd"};
        GameParameters::Instance().numberOfPiecesForLevel = 3;
        // A slot turned a quarter to the right: its forward is +x, so the course runs towards -x.
        engine::GameObject& o = engine::GameObject::Create("slot");
        o.transform().SetPositionAndRotation(slotAt, engine::Euler(0, 90, 0));
        level = &o.AddComponent<LevelManager>();
        spawn = &engine::GameObject::Create("spawn", &o.transform()).transform();
        level->listSpawns.emplace_back(spawn);
    }
    ~LevelManagerTest() override {
        GameParameters::Unload();
        PrefabsManager::Unload();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& piece : level->levelPieces) names.push_back(piece->gameObject().name());
        return names;
    }

    engine::Engine engine;
    const Vec3 slotAt{10, 1, 5};
    LevelManager* level = nullptr;
    engine::Transform* spawn = nullptr;
};

TEST_F(LevelManagerTest, LevelOneLaysTheMiddlePiecesInOrderEndToEndFromTheSlotBackwards) {
    level->Setup(1);
    ASSERT_EQ(level->levelPieces.size(), 5u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"TestStart", "TestA", "TestB", "TestC", "TestEnd"}));
    const float at[] = {0, 4, 10, 13, 18};  // the lengths of the pieces before each
    for (size_t i = 0; i < level->levelPieces.size(); ++i) {
        const engine::Transform& t = level->levelPieces[i]->transform();
        EXPECT_LT(glm::distance(t.position(), slotAt - Vec3(at[i], 0, 0)), 1e-4f) << i;
        EXPECT_GT(std::abs(glm::dot(t.rotation(), engine::kIdentity)), 1 - 1e-6f) << i;  // the world's axes
        EXPECT_EQ(t.parent(), &level->transform()) << i;
    }
    const LevelPiece& end = *level->levelPieces.back();
    EXPECT_EQ(level->exitZone.get(), end.exitZone.get());
    EXPECT_EQ(level->cannonAnimator.get(), end.gameObject().GetComponent<CannonAnimator>());
    // One coin per piece, in piece order, each awake and not collected.
    ASSERT_EQ(level->collectables.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const Collectable& c = *level->collectables[i];
        EXPECT_EQ(c.transform().parent()->parent(), &level->levelPieces[i]->transform()) << i;
        EXPECT_TRUE(c.gameObject().activeSelf()) << i;
        EXPECT_FALSE(c.collected) << i;
    }
}

TEST_F(LevelManagerTest, WithoutMiddlePiecesTheEndFollowsTheStart) {
    GameParameters::Instance().numberOfPiecesForLevel = 0;
    level->Setup(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"TestStart", "TestEnd"}));
    EXPECT_LT(glm::distance(level->levelPieces[1]->transform().position(), slotAt - Vec3(4, 0, 0)), 1e-4f);
}

TEST_F(LevelManagerTest, LaterLevelsDrawEachMiddlePieceAnewRepeatsIncluded) {
    engine::Random::Seed(3);
    std::set<std::string> drawn;
    bool backToBack = false;
    for (int i = 0; i < 20; ++i) {
        level->Setup(2);
        const std::vector<std::string> names = Names();
        ASSERT_EQ(names.size(), 5u);
        EXPECT_EQ(names.front(), "TestStart");
        EXPECT_EQ(names.back(), "TestEnd");
        for (size_t k = 1; k + 1 < names.size(); ++k) {
            drawn.insert(names[k]);
            backToBack = backToBack || (k > 1 && names[k] == names[k - 1]);
        }
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"TestA", "TestB", "TestC"}));
    EXPECT_TRUE(backToBack);
}

// The exit 30 units from spawn 0 across the ground and 5 above it: a sideways offset counts in the
// distance, a difference of height does not.
TEST_F(LevelManagerTest, ExitDistanceIsMeasuredOnTheGroundAndExitHeightUpFromSpawnZero) {
    const Vec3 exit = slotAt - Vec3(18, 0, 0) + Vec3(3, 2, 0);  // where the end piece puts it
    spawn->setPosition(exit - Vec3(18, 5, 24));
    level->Setup(1);
    EXPECT_LT(glm::distance(level->exitZone->position(), exit), 1e-4f);
    EXPECT_NEAR(level->exitDistance, 30, 1e-4f);
    EXPECT_NEAR(level->exitHeight, 5, 1e-4f);
    spawn->setPosition(exit + Vec3(0, 7, 0));
    level->Setup(1);
    EXPECT_NEAR(level->exitDistance, 0, 1e-4f);
    EXPECT_NEAR(level->exitHeight, -7, 1e-4f);
}

TEST_F(LevelManagerTest, ASecondSetupReplacesTheWholeCourse) {
    level->Setup(1);
    std::vector<engine::Ref<LevelPiece>> first(level->levelPieces.begin(), level->levelPieces.end());
    for (const auto& c : level->collectables) c->Collect();
    level->Setup(1);
    engine.RunFrame(1.0f / 60);
    for (const auto& piece : first) EXPECT_FALSE(piece);
    EXPECT_EQ(level->transform().childCount(),
              1 + static_cast<int>(level->levelPieces.size()));  // the spawn and the new course
    for (const auto& c : level->collectables) {
        EXPECT_TRUE(c);
        EXPECT_FALSE(c->collected);
    }
}

}  // namespace
}  // namespace game
