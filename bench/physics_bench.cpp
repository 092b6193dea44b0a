// Cost of one fixed physics step in the shape of the game's hot path: N kinematic bodies moved
// every step, each casting one ray down at the floor, and M trigger boxes that count enters. The
// bodies hop round and round the floor's length, so every step costs about the same.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics/physics_world.h"

using namespace engine;

namespace {

struct Scene {
    PhysicsWorld world;
    std::vector<BodyId> bodies;
    long step = 0;
    long enters = 0, hits = 0;

    float length;

    Scene(int n, int m) : length(3.0f * m) {
        BodyDef floor;
        floor.shape.halfExtents = {5, 0.5f, length / 2};
        floor.position = {0, -0.5f, length / 2 - 1.25f};
        world.CreateBody(floor);
        for (int j = 0; j < m; ++j) {
            BodyDef trigger;
            trigger.shape.halfExtents = Vec3(0.5f);
            trigger.position = {0, 1.5f, 3.0f * j + 1.5f};
            trigger.isTrigger = true;
            trigger.layer = 2;
            world.CreateBody(trigger);
        }
        for (int i = 0; i < n; ++i) {
            BodyDef body;
            body.shape.halfExtents = Vec3(0.25f);
            body.type = BodyType::Kinematic;
            body.layer = 1;
            body.position = Pose(i, 0, length);
            bodies.push_back(world.CreateBody(body));
        }
    }

    // Hopping forward along +z at 10 units/s, one body every unit behind the one before,
    // wrapping round at the end of the floor.
    static Vec3 Pose(int i, long k, float length) {
        const float d = 10.0f * k / 60 - i;
        const float s = d / 3 - std::floor(d / 3);
        return {0.5f * std::sin(float(i)), 0.25f + 6 * s * (1 - s), d - length * std::floor(d / length)};
    }

    void Step() {
        ++step;
        for (size_t i = 0; i < bodies.size(); ++i) {
            const Vec3 p = Pose(int(i), step, length);
            world.SetPose(bodies[i], p, kIdentity);
            if (world.Raycast(p, {0, -1, 0}, 5, 1u << 0, false, nullptr)) ++hits;
        }
        world.Step(1.0f / 60);
        enters += long(world.triggerEnters().size());
    }
};

void BM_KinematicRaysAndTriggers(benchmark::State& state) {
    Scene scene(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) scene.Step();
    state.counters["enters/step"] = benchmark::Counter(double(scene.enters) / scene.step);
    state.counters["hits/step"] = benchmark::Counter(double(scene.hits) / scene.step);
}
BENCHMARK(BM_KinematicRaysAndTriggers)->Args({1000, 200})->Args({100, 200})->Unit(benchmark::kMicrosecond);

}  // namespace
