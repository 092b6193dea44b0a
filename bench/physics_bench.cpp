// Cost of one fixed physics step in the shape of the game's hot path: N kinematic bodies moved
// every step, each casting one ray down at the floor, and M trigger boxes that count enters. The
// bodies hop round and round the floor's length, so every step costs about the same.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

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

// The same through the engine: GameObjects with colliders and kinematic Rigidbodies, moved in
// FixedUpdate by one driver that casts the rays, and trigger objects counting OnTriggerEnter. One
// frame is one fixed step.
struct Counter : Component {
    long* count;
    explicit Counter(long* c) : count(c) {}
    void OnTriggerEnter(Collider&) override { ++*count; }
};

struct Driver : Component {
    std::vector<Transform*> bodies;
    float length = 0;
    long step = 0, hits = 0;
    uint32_t floorMask = 0;
    void FixedUpdate() override {
        ++step;
        auto& physics = Engine::current().service<PhysicsManager>();
        for (size_t i = 0; i < bodies.size(); ++i) {
            const Vec3 p = Scene::Pose(int(i), step, length);
            bodies[i]->setPosition(p);
            if (physics.Raycast(p, {0, -1, 0}, 5, floorMask)) ++hits;
        }
    }
};

void BM_EngineFrameOfKinematicBodies(benchmark::State& state) {
    const int n = int(state.range(0)), m = int(state.range(1));
    Engine engine;
    // A bare Engine names only the built-in layers; these three stand in for a game's own.
    auto& layers = engine.service<LayerNames>();
    layers.Define(6, "Floor");
    layers.Define(7, "Player");
    layers.Define(8, "Collectable");
    const float length = 3.0f * m;
    GameObject& floor = GameObject::Create("floor");
    floor.setLayer(layers.NameToLayer("Floor"));
    floor.transform().setPosition({0, -0.5f, length / 2 - 1.25f});
    floor.AddComponent<BoxCollider>().setSize({10, 1, length});
    long enters = 0;
    for (int j = 0; j < m; ++j) {
        GameObject& coin = GameObject::Create("coin");
        coin.setLayer(layers.NameToLayer("Collectable"));
        coin.transform().setPosition({0, 1.5f, 3.0f * j + 1.5f});
        coin.AddComponent<BoxCollider>().setIsTrigger(true);
        coin.AddComponent<Counter>(&enters);
    }
    Driver& driver = GameObject::Create("driver").AddComponent<Driver>();
    driver.length = length;
    driver.floorMask = layers.GetMask({"Floor"});
    for (int i = 0; i < n; ++i) {
        GameObject& body = GameObject::Create("body");
        body.setLayer(layers.NameToLayer("Player"));
        body.transform().setPosition(Scene::Pose(i, 0, length));
        body.AddComponent<BoxCollider>().setSize(Vec3(0.5f));
        body.AddComponent<Rigidbody>().setIsKinematic(true);
        driver.bodies.push_back(&body.transform());
    }
    engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    state.counters["enters/step"] = benchmark::Counter(double(enters) / driver.step);
    state.counters["hits/step"] = benchmark::Counter(double(driver.hits) / driver.step);
}
BENCHMARK(BM_EngineFrameOfKinematicBodies)->Args({1000, 200})->Unit(benchmark::kMicrosecond);

}  // namespace
