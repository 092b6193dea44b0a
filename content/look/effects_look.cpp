/*
 * Turns an effect kind into ready particle systems and wires bursts that go off when a body is
 * hidden. BuildEffect starts each system from the one-shot settings of Burst, changes what the
 * effect needs and passes them to Add, which picks the object, draws a seed and sets the material.
 * AddBurstOnHide builds such an effect ahead of time on an inactive object, and BurstOnHide only
 * switches it on. The three materials are shared by all effects, and the seed counter belongs to
 * the current Engine, so the order in which effects are built decides their seeds.
 */
#include "content/look/effects_look.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "game/level/particle_self_destruct.h"

namespace content::look {

namespace {

using engine::Color;
using engine::MinMax;
using engine::ParticleSettings;
using engine::Vec3;

enum class Look { Glow, Soft, Paper };

// Glow adds light (sparks, flashes), Soft is a round see-through blob (smoke), Paper a square
// flake (confetti).
const std::shared_ptr<engine::Material>& MaterialOf(Look look) {
    static const auto make = [](Look l) {
        auto m = std::make_shared<engine::Material>(engine::BuiltinShader::Particle);
        if (l == Look::Glow) m->state.blend = engine::BlendMode::Additive;
        if (l == Look::Paper) m->SetFloat("_Round", 0);
        return m;
    };
    // Made once, on the first call, and handed to every system by reference: changing a material
    // through one effect changes all effects with that look.
    static const std::shared_ptr<engine::Material> glow = make(Look::Glow), soft = make(Look::Soft),
                                                   paper = make(Look::Paper);
    return look == Look::Glow ? glow : look == Look::Soft ? soft : paper;
}

// The base the effects alter: `count` particles at time 0 and no steady stream. Lifetimes spread
// from 70% of `lifetime` up to all of it, so 0.45 gives 0.315 to 0.45 seconds and the particles
// don't vanish together. World space leaves flying particles behind if the emitter moves.
ParticleSettings Burst(int count, float lifetime, float duration) {
    ParticleSettings s;
    s.looping = false;
    s.duration = duration;
    s.rateOverTime = 0;
    s.bursts = {{0, count}};
    s.startLifetime = {lifetime * 0.7f, lifetime};
    s.maxParticles = std::max(count, 1);
    s.simulationSpace = engine::SimulationSpace::World;
    s.shape = engine::EmitterShape::Sphere;
    return s;
}

// `hold` is the share of a particle's life before it starts to fade, and must lie between 0 and 1
// to keep the keys in order. With 0.6, a particle living 0.45 seconds stays full for 0.27. The
// last key stays white, so only the opacity drops.
std::vector<engine::ColorKey> FadeOut(float hold = 0.6f) {
    return {{0, Color(1)}, {hold, Color(1)}, {1, Color(1, 1, 1, 0)}};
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

float Add(engine::GameObject& root, ParticleSettings s, Look look, const Vec3& euler = Vec3(0)) {
    // The first system sits on the effect's own object unless it needs a turn of its own: fewer
    // objects for the many bursts a course carries.
    const bool own = euler != Vec3(0) || root.GetComponent<engine::ParticleSystem>();
    engine::GameObject& o = own ? engine::GameObject::Create("Particles", &root.transform()) : root;
    if (own) o.transform().setLocalEulerAngles(euler);
    // Read here because the settings are moved into the system on the next line.
    const float length = std::max(s.duration, s.startLifetime.max);
    auto& system = o.AddComponent<engine::ParticleSystem>(std::move(s), NextSeed());
    system.material = MaterialOf(look);
    return length;
}

// Moves each colour channel the share `k` of its way to white and keeps the alpha: at 0.6, a
// channel of 0.5 becomes 0.8.
Color Lighter(const Color& c, float k) {
    return {glm::mix(engine::Vec3(c), engine::Vec3(1), k), c.w};
}

}  // namespace

// `color` reaches only the gate and target bursts; the other effects bring their own colours. The
// result is the longest of the lengths that Add returns, not their sum, since the systems start
// together.
float BuildEffect(engine::GameObject& root, Effect effect, const Color& color) {
    float length = 0;
    const auto add = [&](ParticleSettings s, Look look, const Vec3& euler = Vec3(0)) {
        length = std::max(length, Add(root, std::move(s), look, euler));
    };
    switch (effect) {
        case Effect::FlashAppear: {
            ParticleSettings flash = Burst(1, 0.22f, 0.3f);
            // Local space overrides Burst's default so that the flash, like the sparks below,
            // travels with its object.
            flash.simulationSpace = engine::SimulationSpace::Local;
            flash.startSpeed = 0;
            flash.startSize = 1.5f;
            flash.sizeAtEnd = 1.8f;
            flash.startColor = {0.55f, 0.8f, 1, 0.55f};
            flash.colorOverLifetime = FadeOut(0.2f);
            add(flash, Look::Glow);
            ParticleSettings sparks = Burst(16, 0.45f, 0.45f);
            sparks.simulationSpace = engine::SimulationSpace::Local;
            sparks.shapeRadius = 0.4f;
            sparks.startSpeed = {2.5f, 4.5f};
            sparks.startSize = {0.25f, 0.45f};
            sparks.sizeAtEnd = 0.2f;
            sparks.startColor = {1, 0.95f, 0.5f, 1};
            sparks.startColorMax = {0.5f, 0.95f, 1, 1};
            sparks.randomStartColor = true;
            sparks.colorOverLifetime = FadeOut();
            add(sparks, Look::Glow);
            break;
        }
        case Effect::Disappear: {
            ParticleSettings smoke = Burst(12, 0.75f, 0.75f);
            smoke.shapeRadius = 0.45f;
            smoke.startSpeed = {0.8f, 2.2f};
            smoke.startSize = {0.6f, 1.0f};
            smoke.sizeAtEnd = 1.8f;
            // Below zero, so the smoke drifts up instead of falling.
            smoke.gravityModifier = -0.05f;
            smoke.startColor = {0.95f, 0.95f, 1, 0.85f};
            smoke.colorOverLifetime = FadeOut(0.3f);
            add(smoke, Look::Soft);
            ParticleSettings sparks = Burst(10, 0.45f, 0.45f);
            sparks.startSpeed = {3, 5};
            sparks.startSize = {0.2f, 0.35f};
            sparks.sizeAtEnd = 0.2f;
            sparks.startColor = {1, 0.3f, 0.25f, 1};
            sparks.colorOverLifetime = FadeOut();
            add(sparks, Look::Glow);
            break;
        }
        case Effect::Confetti:
        case Effect::ConfettiExplosion: {
            const bool fountain = effect == Effect::Confetti;
            // Two systems, two pairs of colours: a particle's colour lies between its pair's.
            const Color pairs[2][2] = {{{1, 0.25f, 0.35f, 1}, {1, 0.85f, 0.2f, 1}},
                                       {{0.25f, 0.6f, 1, 1}, {0.35f, 1, 0.5f, 1}}};
            for (const auto& pair : pairs) {
                // The explosion throws 28 flakes from each of its two systems, 56 in all. The
                // fountain asks for none at time 0 and sets up a stream below.
                ParticleSettings s = Burst(fountain ? 0 : 28, fountain ? 1.4f : 1.1f, fountain ? 1.2f : 1.0f);
                if (fountain) {
                    s.bursts.clear();
                    s.rateOverTime = 30;
                    // Needed with the stream: Burst(0, ...) leaves room for a single particle. At
                    // 30 a second for 1.2 seconds a system emits about 36, which stays under this
                    // cap.
                    s.maxParticles = 60;
                    s.shape = engine::EmitterShape::Cone;
                    s.shapeAngle = 30;
                    s.shapeRadius = 0.3f;
                    s.startSpeed = {7, 11};
                } else {
                    s.shapeRadius = 0.5f;
                    s.startSpeed = {5, 9};
                }
                s.gravityModifier = 0.6f;
                s.startSize = {0.18f, 0.32f};
                s.startRotation = {0, 360};
                s.startColor = pair[0];
                s.startColorMax = pair[1];
                s.randomStartColor = true;
                s.colorOverLifetime = FadeOut(0.75f);
                // A cone shoots along the emitter's +Z: tipped up.
                add(s, Look::Paper, fountain ? Vec3(-90, 0, 0) : Vec3(0));
            }
            break;
        }
        case Effect::CoinSparkle: {
            ParticleSettings stars = Burst(14, 0.45f, 0.5f);
            stars.shapeRadius = 0.3f;
            stars.startSpeed = {2, 3.5f};
            stars.startSize = {0.22f, 0.4f};
            stars.sizeAtEnd = 0.3f;
            stars.gravityModifier = 0.25f;
            stars.startColor = {1, 0.85f, 0.3f, 1};
            stars.startColorMax = {1, 1, 0.75f, 1};
            stars.randomStartColor = true;
            stars.colorOverLifetime = FadeOut();
            add(stars, Look::Glow);
            break;
        }
        case Effect::GateBurst:
        case Effect::TargetBurst: {
            const bool gate = effect == Effect::GateBurst;
            ParticleSettings s = Burst(gate ? 36 : 30, 0.8f, 0.8f);
            // A gate's burst starts wide and moves slowly; a target's starts from a smaller ball,
            // flies faster and falls sooner.
            s.shapeRadius = gate ? 3.0f : 1.6f;
            s.startSpeed = gate ? MinMax(1.5f, 4) : MinMax(4, 7);
            s.startSize = {0.3f, 0.55f};
            s.sizeAtEnd = 0.3f;
            s.gravityModifier = gate ? 0.1f : 0.4f;
            s.startColor = color;
            s.startColorMax = Lighter(color, 0.6f);
            s.randomStartColor = true;
            s.colorOverLifetime = FadeOut(0.5f);
            // Blended, not added: on a light floor added light would wash out to white.
            add(s, Look::Soft);
            break;
        }
    }
    return length;
}

// The body's own active flag is false only if the body itself was switched off; when a parent is,
// the flag stays true and nothing plays. Hiding the body again while its burst is still active
// changes nothing.
void BurstOnHide::OnDisable() {
    // Only the body's own hiding counts; a level torn down or switched off shows nothing.
    if (!gameObject().activeSelf() && burst && !burst->activeSelf()) burst->SetActive(true);
}

void AddBurstOnHide(engine::GameObject& owner, engine::GameObject& body, Effect effect, const Color& color,
                    const Vec3& at) {
    // Hung from the owner, not the body: a child of the hidden body would stay inactive with it.
    // So `owner` must be neither the body nor anything beneath it.
    engine::GameObject& burst = engine::GameObject::Create("Burst", &owner.transform());
    burst.transform().setLocalPosition(at);
    // Switched off before the systems are added, or they would play at once.
    burst.SetActive(false);
    BuildEffect(burst, effect, color);
    burst.AddComponent<game::ParticleMultiSelfDestruct>();
    body.AddComponent<BurstOnHide>().burst = burst;
}

}  // namespace content::look
