#include "content/look/effects_look.h"

#include <algorithm>
#include <memory>

#include "content/look/effect_recipes.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "game/level/particle_self_destruct.h"

namespace content::look {

namespace {

const std::shared_ptr<engine::Material>& MaterialOf(ParticleLook look) {
    static const auto make = [](ParticleLook l) {
        auto m = std::make_shared<engine::Material>(engine::BuiltinShader::Particle);
        if (l == ParticleLook::Glow) m->state.blend = engine::BlendMode::Additive;
        if (l == ParticleLook::Paper) m->SetFloat("_Round", 0);
        return m;
    };
    static const std::shared_ptr<engine::Material> glow = make(ParticleLook::Glow),
                                                   soft = make(ParticleLook::Soft),
                                                   paper = make(ParticleLook::Paper);
    return look == ParticleLook::Glow ? glow : look == ParticleLook::Soft ? soft : paper;
}

// Seeds follow a fixed series from each Engine's start: the same effects look the same from run
// to run.
struct EffectSeeds final : engine::Service {
    uint64_t counter = 0x5eed;
};

uint64_t NextSeed() {
    // The counter steps before it is used. The multiplier is odd, so different counter values give
    // different seeds modulo 2^64, and neighbouring values land far apart.
    return ++engine::Engine::current().service<EffectSeeds>().counter * 0x9E3779B97F4A7C15ull;
}

float Add(engine::GameObject& root, const ParticleRecipe& recipe, const engine::Color& color) {
    // The first system sits on the effect's own object unless it needs a turn of its own: fewer
    // objects for the many bursts a course carries.
    const bool own = recipe.turn != engine::Vec3(0) || root.GetComponent<engine::ParticleSystem>();
    engine::GameObject& o = own ? engine::GameObject::Create("Particles", &root.transform()) : root;
    if (own) o.transform().setLocalEulerAngles(recipe.turn);
    engine::ParticleSettings s = recipe.settings;
    s.startColor = recipe.startColor.For(color);
    s.startColorMax = recipe.startColorMax.For(color);
    const float length = std::max(s.duration, s.startLifetime.max);
    auto& system = o.AddComponent<engine::ParticleSystem>(std::move(s), NextSeed());
    system.material = MaterialOf(recipe.look);
    return length;
}

}  // namespace

float BuildEffect(engine::GameObject& root, Effect effect, const engine::Color& color) {
    float length = 0;
    for (const ParticleRecipe& recipe : EffectRecipes::Instance().Of(effect))
        length = std::max(length, Add(root, recipe, color));
    return length;
}

// The body's own active flag is false only if the body itself was switched off; when a parent is,
// the flag stays true and nothing plays. Hiding the body again while its burst is still active
// changes nothing.
void BurstOnHide::OnDisable() {
    // Only the body's own hiding counts; a level torn down or switched off shows nothing.
    if (!gameObject().activeSelf() && burst && !burst->activeSelf()) burst->SetActive(true);
}

void AddBurstOnHide(engine::GameObject& owner, engine::GameObject& body, Effect effect,
                    const engine::Color& color, const engine::Vec3& at) {
    engine::GameObject& burst = engine::GameObject::Create("Burst", &owner.transform());
    burst.transform().setLocalPosition(at);
    burst.SetActive(false);
    BuildEffect(burst, effect, color);
    burst.AddComponent<game::ParticleMultiSelfDestruct>();
    body.AddComponent<BurstOnHide>().burst = burst;
}

}  // namespace content::look
