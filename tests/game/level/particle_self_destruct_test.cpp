// Tests: game/level/particle_self_destruct.cpp
#include "game/level/particle_self_destruct.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace game {
namespace {

using engine::GameObject;

// Measures in frames how long an effect object lives once a self-destruct component is on it.
// AddSystem gives an object a non-looping particle system of a chosen duration, and FramesToLive
// steps the fixture's engine until the object is gone. The tests cover a single system, a
// hierarchy of systems and a hierarchy whose only system is inactive.
class ParticleSelfDestructTest : public ::testing::Test {
  protected:
    static void AddSystem(GameObject& object, float duration) {
        engine::ParticleSettings settings;
        settings.duration = duration;
        settings.looping = false;
        object.AddComponent<engine::ParticleSystem>(settings);
    }
    // Frames of 0.1 s until the object is gone; -1 if it outlives `limit` frames.
    int FramesToLive(const engine::Ref<GameObject>& object, int limit = 100) {
        for (int frame = 1; frame <= limit; ++frame) {
            // The frame runs before the check, so 1 is the smallest answer and means the object
            // went within the first frame.
            engine.RunFrame(0.1f);
            if (!object) return frame;
        }
        return -1;
    }
    engine::Engine engine;
};

TEST_F(ParticleSelfDestructTest, SingleSystemGoesAfterItsDuration) {
    GameObject& effect = GameObject::Create("VFX_Burst");
    AddSystem(effect, 2);
    effect.AddComponent<ParticleSelfDestruct>();
    // 20 frames of 0.1 s make up the 2 s duration.
    EXPECT_EQ(FramesToLive(effect), 20);
}

TEST_F(ParticleSelfDestructTest, MultiWaitsForTheLongestActiveSystem) {
    GameObject& effect = GameObject::Create("VFX_Confetti");
    AddSystem(effect, 1.5f);
    AddSystem(GameObject::Create("Sparks", &effect.transform()), 3);
    GameObject& hidden = GameObject::Create("Hidden", &effect.transform());
    // If this inactive 10 s system counted, the object would outlive frame 31 by far.
    hidden.SetActive(false);
    AddSystem(hidden, 10);
    effect.AddComponent<ParticleMultiSelfDestruct>();
    // Started in the first frame: 3 s later is the end of frame 31.
    EXPECT_EQ(FramesToLive(effect), 31);
}

TEST_F(ParticleSelfDestructTest, MultiOverInactiveSystemsOnlyGoesAtOnce) {
    GameObject& effect = GameObject::Create("VFX_Empty");
    GameObject& hidden = GameObject::Create("Hidden", &effect.transform());
    AddSystem(hidden, 4);
    hidden.SetActive(false);
    effect.AddComponent<ParticleMultiSelfDestruct>();
    EXPECT_EQ(FramesToLive(effect), 1);
}

}  // namespace
}  // namespace game
