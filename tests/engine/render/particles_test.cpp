// Tests: engine/render/particles.cpp
#include "engine/render/particles.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

// Steps a ParticleEmitter by hand and checks its play state, particle counts, motion and draw
// items. The tests share a helper that makes a one-second effect without a steady rate and with a
// single burst at time zero, so the expected count is known exactly; they then change the settings
// they are about. A second helper repeats fixed time steps. Emitters get explicit seeds, which
// keeps runs alike.
ParticleSettings OneShotBurst(int count, float lifetime) {
    ParticleSettings s;
    s.looping = false;
    s.duration = 1;
    s.rateOverTime = 0;
    s.bursts = {{0, count}};
    s.startLifetime = lifetime;
    return s;
}

// Runs whole steps of dt at one fixed pose. The small slack absorbs the rounding of repeated float
// addition, which could otherwise cause one step too many: 0.6 seconds at 0.05 is 12 updates.
void Advance(ParticleEmitter& e, float seconds, float dt = 0.05f, const Mat4& pose = Mat4(1)) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) e.Update(dt, pose);
}

TEST(Particles, OneShotGoesFromPlayingToStoppedOnceEmissionEndsAndTheLastParticleDies) {
    ParticleEmitter e(OneShotBurst(5, 0.5f), 1);
    EXPECT_TRUE(e.isStopped());
    e.Play();
    e.Update(0.05f, Mat4(1));
    EXPECT_EQ(e.particleCount(), 5u);
    EXPECT_TRUE(e.isPlaying());
    Advance(e, 0.6f);  // the particles have died but the one-second cycle has not ended
    EXPECT_EQ(e.particleCount(), 0u);
    EXPECT_TRUE(e.isEmitting());
    // Now 0.05 + 0.6 + 0.4 = 1.05 seconds have passed, just beyond the one-second duration, and no
    // particle is left to keep the emitter playing.
    Advance(e, 0.4f);
    EXPECT_TRUE(e.isStopped());
    EXPECT_FALSE(e.isPlaying());
}

// One stream per emitter from its seed: the same seed repeats an effect exactly, and each new
// burst of one emitter draws on from where the last left off rather than repeating it.
TEST(Particles, OneSeedRepeatsAnEffectAndEachBurstDrawsOnFromTheLast) {
    ParticleSettings s = OneShotBurst(4, 1);
    // A range rather than one fixed speed, so the random draws show in the velocities. No Update
    // follows, so the speeds compared are those given at emission.
    s.startSpeed = {1, 5};
    const auto speeds = [](const ParticleEmitter& e) {
        std::vector<float> v;
        for (const Particle& p : e.particles()) v.push_back(glm::length(p.velocity));
        return v;
    };
    ParticleEmitter a(s, 7), b(s, 7), other(s, 8);
    for (ParticleEmitter* e : {&a, &b, &other}) e->Emit(4, Mat4(1));
    EXPECT_EQ(speeds(a), speeds(b));
    EXPECT_NE(speeds(a), speeds(other));
    const std::vector<float> first = speeds(a);
    // Removes the first four particles so that equal numbers are compared. The seed's stream
    // carries on and is not restarted.
    a.Clear();
    a.Emit(4, Mat4(1));
    EXPECT_NE(speeds(a), first);
}

TEST(Particles, StopKeepsLivingParticlesUnlessClearedAndPauseFreezesThem) {
    ParticleSettings s = OneShotBurst(4, 10);
    s.looping = true;
    ParticleEmitter e(s, 2);
    e.Play();
    e.Update(0.1f, Mat4(1));
    e.Pause();
    const Vec3 before = e.particles()[0].position;
    // A full second would take the looping effect past its cycle's end and emit a second burst.
    // The count of 4 further down shows that the emitter's clock stood still too.
    e.Update(1, Mat4(1));
    EXPECT_EQ(e.particles()[0].position, before);
    EXPECT_TRUE(e.isPaused());
    e.Play();  // resumes
    e.Stop();
    EXPECT_FALSE(e.isEmitting());
    EXPECT_TRUE(e.isPlaying());  // particles still alive
    EXPECT_EQ(e.particleCount(), 4u);
    e.Update(0.1f, Mat4(1));
    EXPECT_NE(e.particles()[0].position, before);
    // Clearing removes the living particles, so the emitter is stopped at once instead of when the
    // last one dies.
    e.Stop(true);
    EXPECT_TRUE(e.isStopped());
}

TEST(Particles, RateAccumulatesAcrossFramesAndLoopingBurstsRepeatEvenInOneLongFrame) {
    ParticleSettings rate;
    rate.rateOverTime = 10;
    rate.startLifetime = 100;
    ParticleEmitter steady(rate, 3);
    steady.Play();
    // Each step is worth a tenth of a particle, so the fraction must be carried from frame to
    // frame. Rounding down per frame would never emit anything.
    Advance(steady, 1.0f, 0.01f);
    EXPECT_EQ(steady.particleCount(), 10u);

    ParticleSettings bursts = OneShotBurst(2, 100);
    bursts.looping = true;
    ParticleEmitter looping(bursts, 4);
    looping.Play();
    // One update has to play three bursts of two, which makes six.
    looping.Update(2.5f, Mat4(1));  // cycles start at 0, 1 and 2
    EXPECT_EQ(looping.particleCount(), 6u);
}

TEST(Particles, EmitWorksWhileStoppedAndMaxParticlesCaps) {
    ParticleSettings s = OneShotBurst(0, 0.2f);
    s.maxParticles = 3;
    ParticleEmitter e(s, 5);
    e.Emit(5, Mat4(1));
    EXPECT_EQ(e.particleCount(), 3u);
    // Play was never called: living particles alone make the emitter count as playing.
    EXPECT_TRUE(e.isPlaying());
    Advance(e, 0.3f);
    EXPECT_TRUE(e.isStopped());
}

TEST(Particles, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesFollow) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSettings s = OneShotBurst(1, 10);
        // With no speed and no radius the particle stays exactly where it was born, so its drawn x
        // tells which space it lives in.
        s.startSpeed = 0;
        s.shapeRadius = 0;
        s.simulationSpace = space;
        ParticleEmitter e(s, 6);
        e.Play();
        e.Update(0.01f, Mat4(1));
        const Mat4 moved = glm::translate(Mat4(1), Vec3(5, 0, 0));
        e.Update(0.01f, moved);
        std::vector<DrawItem> draws;
        const auto quad = Mesh::Quad();
        const Material m(BuiltinShader::Particle);
        e.AppendDraws(draws, *quad, m, moved, 3);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_FLOAT_EQ(draws[0].model[3].x, space == SimulationSpace::World ? 0 : 5);
        EXPECT_EQ(draws[0].layer, 3u);
        EXPECT_FALSE(draws[0].frustumCull);
    }
}

TEST(Particles, GravityColourAndSizeOverLife) {
    ParticleSettings s = OneShotBurst(1, 2);
    s.startSpeed = 0;
    s.gravityModifier = 1;
    s.startColor = {1, 1, 1, 1};
    s.colorOverLifetime = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
    s.startSize = 2;
    s.sizeAtEnd = 0;
    ParticleEmitter e(s, 7);
    e.Play();
    e.Update(0.001f, Mat4(1));
    Advance(e, 1.0f, 0.1f);
    // The tolerance is tighter than the 0.0098 that one more millisecond of gravity would add, so
    // the short step that emits the particle must not accelerate it.
    EXPECT_NEAR(e.particles()[0].velocity.y, -9.81f, 1e-3f);
    std::vector<DrawItem> draws;
    const auto quad = Mesh::Quad();
    const Material m(BuiltinShader::Particle);
    e.AppendDraws(draws, *quad, m, Mat4(1), 0);
    // Half way through a two-second life: half red, half blue, half size.
    EXPECT_NEAR(draws[0].tint.x, 0.5f, 0.01f);
    EXPECT_NEAR(draws[0].tint.z, 0.5f, 0.01f);
    // The length of the first column is the drawn width, however the quad is turned: halfway from
    // 2 to 0 is 1.
    EXPECT_NEAR(glm::length(Vec3(draws[0].model[0])), 1, 0.01f);
}

}  // namespace
}  // namespace engine
