// Tests: content/look/body_look.cpp, content/characters.cpp
#include "content/look/body_look.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/characters.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "game/runner/character.h"
#include "game/runner/player_animator.h"

namespace content::look {
namespace {

using engine::Vec3;
using game::PlayerAnimator;

constexpr float kDt = 1.0f / 60;

class BodyLookTest : public ::testing::Test {
  protected:
    game::Character& Body(BodyStyle style, Vec3 at = Vec3(0)) {
        engine::GameObject& root = engine::GameObject::Create("body");
        root.transform().setPosition(at);
        BuildBody(root, style);
        return *root.GetComponent<game::Character>();
    }
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += kDt) engine.RunFrame(kDt);
    }
    engine::Transform& Part(game::Character& body, const char* path) {
        engine::Transform* t = body.rotateTransform.get();
        std::string rest = path;
        while (!rest.empty()) {
            const std::string name = rest.substr(0, rest.find('/'));
            rest = rest.find('/') == std::string::npos ? "" : rest.substr(rest.find('/') + 1);
            engine::Transform* next = nullptr;
            for (int i = 0; i < t->childCount(); ++i)
                if (t->GetChild(i).gameObject().name() == name) next = &t->GetChild(i);
            EXPECT_NE(next, nullptr) << path;
            if (!next) return *t;
            t = next;
        }
        return *t;
    }
    // Where a limb hanging from its joint points, in its parent's frame.
    Vec3 Hangs(game::Character& body, const char* path) {
        return Part(body, path).localRotation() * Vec3(0, -1, 0);
    }

    engine::Engine engine;
};

// Scripts of driver calls, each followed by a wait in seconds, and the state each ends in.
struct Step {
    std::function<void(PlayerAnimator&)> call;
    float wait = 0;
};
struct Script {
    const char* name;
    BodyStyle style;
    std::vector<Step> steps;
    const char* state;
};

Step Call(void (PlayerAnimator::*op)(), float wait = 0) {
    return {[op](PlayerAnimator& a) { (a.*op)(); }, wait};
}
Step Fly(int pose, float wait = 0) {
    return {[pose](PlayerAnimator& a) { a.DoFly(pose); }, wait};
}
Step Dance(float which) {
    return {[which](PlayerAnimator& a) {
                a.animator->SetFloat(PlayerAnimator::VictoryDance, which);
                a.animator->SetTrigger(PlayerAnimator::Dancing);
            },
            0};
}
Step Setup(float wait = 0) {
    return Call(&PlayerAnimator::Setup, wait);
}
Step Start(float wait = 0) {
    return Call(&PlayerAnimator::StartJump, wait);
}
Step Hop(float wait = 0) {
    return Call(&PlayerAnimator::DoJump, wait);
}

void PrintTo(const Script& s, std::ostream* os) {
    *os << s.name;
}

class BodyStates : public BodyLookTest, public ::testing::WithParamInterface<Script> {};

TEST_P(BodyStates, EndIn) {
    const Script& s = GetParam();
    game::Character& body = Body(s.style);
    body.Setup();
    Wait(0.2f);
    for (const Step& step : s.steps) {
        step.call(*body.playerAnimator);
        Wait(step.wait);
    }
    Wait(0.05f);
    EXPECT_EQ(body.playerAnimator->animator->currentStateName(), s.state);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, BodyStates,
    ::testing::Values(
        Script{"Stands", BodyStyle::Runner, {}, "idle"},
        // The set-up's "restart" lands while already standing; it must not linger and pull the
        // running body back to a stand later.
        Script{"RunsAfterTheStart", BodyStyle::Runner, {Setup(0.1f), Start(1.0f)}, "run"},
        Script{"TucksAtEachHop", BodyStyle::Runner, {Start(0.6f), Hop(0.2f), Hop()}, "tuck"},
        Script{"RunsAgainAfterAHop", BodyStyle::Runner, {Start(0.6f), Hop(1.0f)}, "run"},
        Script{"FliesAhead", BodyStyle::Runner, {Start(0.6f), Fly(0)}, "fly superman"},
        Script{"FliesSpread", BodyStyle::Runner, {Fly(1)}, "fly spread"},
        Script{"FliesOneArmUp", BodyStyle::Runner, {Fly(2)}, "fly one arm"},
        // A hop that comes in during the flight changes nothing, then or after the next restart.
        Script{"StrayHopIsForgotten", BodyStyle::Runner, {Fly(2, 0.3f), Hop(0.3f), Setup(0.5f)}, "idle"},
        Script{"DancesOne", BodyStyle::Runner, {Dance(0)}, "dance wave"},
        Script{"DancesTwo", BodyStyle::Runner, {Dance(1)}, "dance point"},
        Script{"FollowerRolls", BodyStyle::Follower, {Setup(0.5f)}, "conga"},
        Script{"FollowerFlies", BodyStyle::Follower, {Fly(1)}, "fly spread"},
        Script{"FollowerRollsAgainAfterARestart",
               BodyStyle::Follower,
               {Fly(0, 0.5f), Hop(), Setup(0.5f)},
               "conga"}),
    [](const auto& info) { return std::string(info.param.name); });

// The poses point the limbs the way their names say, in the body's own frame (the body lies face
// down in flight, so the body's up is ahead).
TEST_F(BodyLookTest, PosesPointTheLimbsTheRightWay) {
    game::Character& body = Body(BodyStyle::Runner);
    body.playerAnimator->StartJump();
    Wait(0.6f);
    body.playerAnimator->DoJump();
    Wait(0.3f);  // the top of the hop: knees up
    EXPECT_GT(Hangs(body, "legL").z, 0.6f);
    EXPECT_GT(Hangs(body, "legR").z, 0.6f);

    body.playerAnimator->DoFly(0);
    Wait(0.5f);
    EXPECT_GT(Hangs(body, "torso/armL").y, 0.9f);
    EXPECT_GT(Hangs(body, "torso/armR").y, 0.9f);

    body.playerAnimator->DoFly(1);
    Wait(0.5f);
    EXPECT_LT(Hangs(body, "torso/armL").x, -0.9f);
    EXPECT_GT(Hangs(body, "torso/armR").x, 0.9f);
}

TEST_F(BodyLookTest, RunSwingsTheLegsInTurn) {
    game::Character& body = Body(BodyStyle::Runner);
    body.playerAnimator->StartJump();
    Wait(0.7f);
    float most = 0;
    for (int i = 0; i < 30; ++i) {
        Wait(kDt);
        const float l = Hangs(body, "legL").z, r = Hangs(body, "legR").z;
        EXPECT_LE(l * r, 1e-4f);  // one forward while the other is back
        most = std::max(most, std::abs(l));
    }
    EXPECT_GT(most, 0.4f);
}

// A line of followers draws as one instanced draw per part, and the runner's body is its own.
TEST_F(BodyLookTest, BodiesOfAStyleShareMeshesAndMaterial) {
    engine::GameObject::Create("camera").AddComponent<engine::Camera>().transform().setPosition({0, 3, -12});
    game::Character& runner = Body(BodyStyle::Runner);
    std::vector<game::Character*> line;
    for (int i = 0; i < 50; ++i) line.push_back(&Body(BodyStyle::Follower, {0, 0, 1.0f + 0.2f * i}));
    const auto parts = [](game::Character& c) {
        return c.rotateTransform->gameObject().GetComponentsInChildren<engine::MeshRenderer>();
    };
    const auto first = parts(*line[0]);
    ASSERT_EQ(first.size(), 5u);
    for (game::Character* f : line) {
        const auto mine = parts(*f);
        ASSERT_EQ(mine.size(), first.size());
        for (size_t i = 0; i < mine.size(); ++i) {
            EXPECT_EQ(mine[i]->mesh, first[i]->mesh);
            EXPECT_EQ(mine[i]->sharedMaterial(), first[i]->sharedMaterial());
        }
    }
    EXPECT_NE(parts(runner)[0]->mesh, first[0]->mesh);
    engine.RunFrame(kDt);
    // Torso, head, arm and leg meshes of each style, and one draw of blob shadows.
    const engine::FrameStats& stats = engine::Engine::current().service<engine::Renderer>().stats();
    EXPECT_EQ(stats.instances, 51 * 6);  // five parts and a shadow each
    EXPECT_LE(stats.drawCalls, 4 * 2 + 1);
}

}  // namespace
}  // namespace content::look
