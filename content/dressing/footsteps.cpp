#include "content/dressing/footsteps.h"

#include <memory>

#include "content/dressing/dressing_layers.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "game/level/steps_controller.h"

namespace content::dressing {

namespace {

// Prints stay where they were left (world space), come only from contacts, and fade.
engine::ParticleSettings Footprints() {
    engine::ParticleSettings s;
    s.simulationSpace = engine::SimulationSpace::World;
    s.rateOverTime = 0;
    s.startSpeed = 0;
    s.startLifetime = 1.6f;
    s.startSize = 0.35f;
    s.sizeAtEnd = 1.5f;
    s.maxParticles = 8;
    s.colorOverLifetime = {{0, engine::Color(1, 1, 1, 0.85f)}, {1, engine::Color(1, 1, 1, 0)}};
    return s;
}

const std::shared_ptr<engine::Material>& FootprintMaterial() {
    static const auto material = std::make_shared<engine::Material>(engine::BuiltinShader::Particle);
    return material;
}

void AddFoot(engine::GameObject& body, const char* name, bool left) {
    engine::GameObject& foot = engine::GameObject::Create(name, &body.transform());
    foot.setLayer(DressingLayers::kFeet);
    foot.SetActive(false);  // the controller wants its effect before it is enabled
    auto& sphere = foot.AddComponent<engine::SphereCollider>();
    sphere.setRadius(kFootRadius);
    sphere.setIsTrigger(true);
    foot.AddComponent<engine::Rigidbody>().setIsKinematic(true);
    engine::GameObject& prints = engine::GameObject::Create("Steps", &foot.transform());
    // A seed of its own: effects must not draw from the game's random sequence.
    auto& vfx = prints.AddComponent<engine::ParticleSystem>(Footprints(), left ? 0x5fe7u : 0x5fe8u);
    vfx.material = FootprintMaterial();
    auto& steps = foot.AddComponent<game::StepsController>();
    steps.stepsVFX = vfx;
    steps.isLeft = left;
    foot.SetActive(true);
}

}  // namespace

void AddFeet(engine::GameObject& body) {
    AddFoot(body, "footL", true);
    AddFoot(body, "footR", false);
}

}  // namespace content::dressing
