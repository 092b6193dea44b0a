/*
 * Measures a line of kinematic boxes hopping through a row of trigger boxes, with or without
 * drawing. RunConga builds the scene, then times each engine frame. In the fixed step the driver
 * stores the leader's newest pose in a ring, places every body from an older entry of that ring
 * and casts one ray down from each. The trigger boxes add to a shared count of enters, which is
 * returned with the ray hits, the steps and the frame times.
 */
#include "bench/workloads/conga_workload.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_manager.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"

namespace workloads {

namespace {

using engine::Vec3;

constexpr int kFloorLayer = 0, kBodyLayer = 1, kTriggerLayer = 2;
constexpr float kStep = 1.0f / 60.0f;

// The leader after step k: 10 units/s, one hop per 3 units, apex 1.5 above its resting 0.25.
Vec3 LeaderPose(long k) {
    // Step 9 gives d = 1.5 and s = 0.5, the apex: height 1.75 at z 1.5. A hop takes 18 steps.
    // Because floor rounds down, s stays in 0 to 1 for the negative steps that fill the ring at
    // the start.
    const double d = 10.0 * static_cast<double>(k) / 60.0;
    const double s = d / 3.0 - std::floor(d / 3.0);
    return Vec3(0.0f, static_cast<float>(0.25 + 6.0 * s * (1.0 - s)), static_cast<float>(d));
}

struct EnterCounter : engine::Component {
    // Must be set before the first enter; all coins point to the same total.
    long* enters = nullptr;
    void OnTriggerEnter(engine::Collider&) override { ++*enters; }
};

// The per-step work, in the fixed step right before the physics step.
struct CongaDriver : engine::Component {
    std::vector<engine::Transform*> bodies;
    engine::Transform* camera = nullptr;  // render mode: placed ahead of the leader every frame
    std::vector<Vec3> ring;               // slot k mod size holds the leader's pose after step k
    long step = 0;
    long rayHits = 0;

    size_t Slot(long k) const {
        const long size = static_cast<long>(ring.size());
        // In C++ the remainder of a negative number is negative, so the size is added before the
        // second one. With 13 slots, step -12 gives -12, then 1.
        return static_cast<size_t>(((k % size) + size) % size);
    }
    Vec3 BodyPose(long k, int i) const {
        // Follower i repeats the leader's pose of 6 * i steps ago, 1 unit further back for each
        // place in line. Follower 3 is 18 steps behind, exactly one hop. The step asked for must
        // still be in the ring.
        Vec3 p = ring[Slot(k - 6L * i)];
        // A fixed sideways offset for each body, at most 0.5; the leader, i = 0, stays at x = 0.
        p.x += 0.5f * std::sin(static_cast<float>(i));
        return p;
    }
    void FixedUpdate() override {
        ++step;
        // Written before the loop, since the leader's own pose is read back from this slot.
        ring[Slot(step)] = LeaderPose(step);
        const uint32_t floorMask = 1u << kFloorLayer;
        auto& physics = engine::Engine::current().service<engine::PhysicsManager>();
        for (size_t i = 0; i < bodies.size(); ++i) {
            const Vec3 p = BodyPose(step, static_cast<int>(i));
            bodies[i]->setPosition(p);
            // Body centres are between 0.25 and 1.75 above the floor's top, so 5 units reach it.
            // The mask keeps coins and other bodies from being hit; a body beyond either end of
            // the floor adds no hit.
            if (physics.Raycast(p, Vec3(0, -1, 0), 5.0f, floorMask)) ++rayHits;
        }
    }
    void LateUpdate() override {
        if (!camera) return;
        const float z = bodies.front()->position().z;
        // Sits 6 units ahead of the leader and looks back down the line.
        camera->setPosition({0, 8, z + 6});
        camera->LookAt(Vec3(0, 0, z - 14));
    }
};

// Render mode: 540 x 960 offscreen, default lit material, one light, no shadows or MSAA.
struct Look {
    std::shared_ptr<engine::Mesh> cube = engine::Mesh::Cube();
    std::shared_ptr<engine::Material> floor, body, coin;
    Look()
        : floor(std::make_shared<engine::Material>(engine::BuiltinShader::Lit,
                                                   engine::Color(0.8f, 0.8f, 0.8f, 1))),
          body(std::make_shared<engine::Material>(engine::BuiltinShader::Lit, engine::Color(1, 0, 0, 1))),
          coin(std::make_shared<engine::Material>(engine::BuiltinShader::Lit, engine::Color(1, 0.9f, 0, 1))) {
    }
    void Add(engine::GameObject& go, const std::shared_ptr<engine::Material>& material, const Vec3& scale) {
        // The scale goes on a child object, so it does not also stretch the collider on the
        // parent.
        engine::GameObject& shape = engine::GameObject::Create("shape", &go.transform());
        shape.transform().setLocalScale(scale);
        shape.AddComponent<engine::MeshRenderer>(cube, material);
    }
};

}  // namespace

CongaResult RunConga(const CongaSettings& s) {
    engine::Engine eng;
    // The same length as the frame time passed to RunFrame below, so steps and frames keep the
    // same pace.
    eng.clock().SetFixedDeltaTime(kStep);
    // Only body-trigger pairs are ever tested.
    for (auto [a, b] : {std::pair{kFloorLayer, kFloorLayer},
                        {kFloorLayer, kBodyLayer},
                        {kFloorLayer, kTriggerLayer},
                        {kBodyLayer, kBodyLayer},
                        {kTriggerLayer, kTriggerLayer}})
        eng.service<engine::PhysicsManager>().world().layerCollision().SetIgnore(a, b, true);

    std::optional<Look> look;
    if (s.render) {
        engine::Renderer& renderer = eng.service<engine::Renderer>();
        renderer.SetSurface(std::shared_ptr<engine::RenderSurface>(engine::CreateOffscreenSurface(540, 960)));
        look.emplace();
    }

    const float length = 3.0f * static_cast<float>(s.m);
    engine::GameObject& floor = engine::GameObject::Create("floor");
    floor.setLayer(kFloorLayer);
    // The top lies at height 0 and the near edge at z -1.25. With 10 coins the floor is 30 long
    // and ends at 28.75, just past the last coin's centre at 28.5.
    floor.transform().setPosition({0, -0.5f, length / 2 - 1.25f});
    floor.AddComponent<engine::BoxCollider>().setSize({10, 1, length});
    if (look) look->Add(floor, look->floor, {10, 1, length});

    CongaResult result;
    for (int j = 0; j < s.m; ++j) {
        engine::GameObject& coin = engine::GameObject::Create("coin");
        coin.setLayer(kTriggerLayer);
        // Each coin hangs at the middle of a hop, where the bodies are at their highest and pass
        // through it.
        coin.transform().setPosition({0, 1.5f, 3.0f * static_cast<float>(j) + 1.5f});
        auto& box = coin.AddComponent<engine::BoxCollider>();
        box.setSize({1, 1, 1});
        box.setIsTrigger(true);
        coin.AddComponent<EnterCounter>().enters = &result.enters;
        if (look) look->Add(coin, look->coin, {1, 1, 1});
    }

    auto& driver = engine::GameObject::Create("conga").AddComponent<CongaDriver>();
    // The last follower looks back 6 * n steps, and the current step needs a slot too. With one
    // slot fewer, its pose would be overwritten before it was read.
    driver.ring.resize(static_cast<size_t>(6L * s.n + 1));
    // Fills the history before step 0. When stacked, every entry is the starting pose, so all
    // bodies begin at z 0 and follower 3 sets off only after step 18; otherwise the line starts
    // already spread out.
    for (long k = -6L * s.n; k <= 0; ++k) driver.ring[driver.Slot(k)] = LeaderPose(s.stack ? 0 : k);
    for (int i = 0; i <= s.n; ++i) {
        engine::GameObject& body = engine::GameObject::Create(i == 0 ? "leader" : "follower");
        body.setLayer(kBodyLayer);
        body.transform().setPosition(driver.BodyPose(0, i));
        body.AddComponent<engine::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
        // Kinematic, because the driver sets the positions itself and forces must not move the
        // bodies.
        body.AddComponent<engine::Rigidbody>().setIsKinematic(true);
        driver.bodies.push_back(&body.transform());
        if (look) look->Add(body, look->body, {0.5f, 0.5f, 0.5f});
    }
    if (look) {
        engine::GameObject& cam = engine::GameObject::Create("camera");
        auto& camera = cam.AddComponent<engine::Camera>();
        camera.fieldOfView = 60;
        camera.nearClipPlane = 0.05f;
        camera.farClipPlane = 200;
        camera.backgroundColor = {0.3f, 0.3f, 0.35f, 1};
        driver.camera = &cam.transform();
        engine::GameObject& sun = engine::GameObject::Create("light");
        sun.AddComponent<engine::Light>();
        sun.transform().setRotation(engine::Euler(-50, 30, 0));
    }

    using Clock = std::chrono::steady_clock;
    result.frameMs.reserve(static_cast<size_t>(s.frames));
    for (int f = 0; f < s.frames; ++f) {
        // Only the frame is timed, not the building of the scene. The first frame is kept in the
        // list with the rest.
        const auto t0 = Clock::now();
        eng.RunFrame(kStep);
        result.frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    result.rayHits = driver.rayHits;
    result.steps = driver.step;
    return result;
}

}  // namespace workloads
