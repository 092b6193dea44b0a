// Tests: game/level/steps_controller.cpp
#include "game/level/steps_controller.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"

namespace game {
namespace {

using engine::GameObject;

// Calls a foot's trigger handler directly and counts the particles it leaves, with no frame run in
// between. Contacts with a collider tagged "Floor" add one footprint each, coloured and offset
// according to which foot it is. Pausing stops new footprints, and switching the foot off and on
// starts them again.
TEST(StepsControllerTest, FloorContactsLeaveOneFootprintEachUntilPaused) {
    engine::Engine engine;
    GameObject& foot = GameObject::Create("LeftFoot");
    engine::ParticleSettings settings;
    settings.rateOverTime = 0;  // footprints come from contacts only
    settings.startLifetime = 10;
    auto& vfx = GameObject::Create("Steps", &foot.transform()).AddComponent<engine::ParticleSystem>(settings);
    // Kept inactive while the component is added, so the effect and the side are set before it is
    // first enabled.
    foot.SetActive(false);
    auto& steps = foot.AddComponent<StepsController>();
    steps.stepsVFX = vfx;
    steps.isLeft = true;
    foot.SetActive(true);

    GameObject& floor = GameObject::Create("Ground");
    floor.setTag("Floor");
    auto& floorCollider = floor.AddComponent<engine::BoxCollider>();
    // The wall has no "Floor" tag, so its contact below must not add to the count of two.
    auto& wallCollider = GameObject::Create("Wall").AddComponent<engine::BoxCollider>();

    steps.OnTriggerEnter(floorCollider);
    steps.OnTriggerEnter(floorCollider);  // two contacts in one frame: two footprints
    steps.OnTriggerEnter(wallCollider);
    EXPECT_EQ(vfx.particleCount(), 2u);
    EXPECT_EQ(vfx.main().startColor, engine::colors::cyan);
    EXPECT_EQ(vfx.transform().localPosition(), engine::Vec3(0.2f, 0.05f, 0));

    // Changed while the component is enabled: the next contact must already use the other colour
    // and the mirrored x offset, -0.2 instead of 0.2.
    steps.isLeft = false;
    steps.OnTriggerEnter(floorCollider);
    EXPECT_EQ(vfx.main().startColor, engine::colors::white);
    EXPECT_EQ(vfx.transform().localPosition(), engine::Vec3(-0.2f, 0.05f, 0));

    steps.PauseSteps();
    steps.OnTriggerEnter(floorCollider);
    // Two left footprints and one right make three; the contact after the pause adds none.
    EXPECT_EQ(vfx.particleCount(), 3u);
    EXPECT_TRUE(vfx.isPaused());

    foot.SetActive(false);  // enabling again resumes the footprints
    foot.SetActive(true);
    steps.OnTriggerEnter(floorCollider);
    EXPECT_EQ(vfx.particleCount(), 4u);
}

}  // namespace
}  // namespace game
