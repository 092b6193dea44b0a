/*
 * Keeps an effect as a plain array of particles. Update first ages and moves the living ones, then
 * walks the emission cycle and spawns what fell due; AppendDraws later turns the array into draw
 * items. Timed and manual emission meet in Spawn, which applies the particle cap and draws from
 * the emitter's own random stream. The order of the random picks decides how a seeded effect
 * looks, so moving one changes every particle after it.
 */
#include "engine/render/particles.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;

// Dividing each column by its length strips the scale: (0, 0, 2) becomes (0, 0, 1). An axis scaled
// to nothing yields zeros instead of NaN.
glm::mat3 RotationOf(const Mat4& m) {
    glm::mat3 r(m);
    for (int i = 0; i < 3; ++i) {
        const float len = glm::length(r[i]);
        r[i] = len > 1e-12f ? r[i] / len : Vec3(0);
    }
    return r;
}
}  // namespace

ParticleEmitter::ParticleEmitter(ParticleSettings s, uint64_t seed) : settings(std::move(s)), seed_(seed) {}

void ParticleEmitter::Play() {
    // Resuming keeps the cycle time and the carried fraction. If emission had already ended before
    // the pause, it stays ended.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (!emitting_) {
        emitting_ = true;
        time_ = 0;
        pendingEmission_ = 0;
    }
}

void ParticleEmitter::Stop(bool clear) {
    emitting_ = false;
    paused_ = false;
    if (clear) Clear();
}

void ParticleEmitter::Pause() {
    // A stopped emitter must not become paused, or the next Play would merely lift the pause
    // instead of starting a cycle.
    if (isPlaying()) paused_ = true;
}

void ParticleEmitter::Clear() {
    particles_.clear();
}

float ParticleEmitter::Pick(std::mt19937_64& rng, const MinMax& r) {
    // A fixed or reversed range takes no number from the stream, so turning a constant into a
    // range shifts all later picks.
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(rng);
}

void ParticleEmitter::Emit(int count, const Mat4& emitterToWorld) {
    Spawn(count, emitterToWorld);
}

void ParticleEmitter::Spawn(int count, const Mat4& emitterToWorld) {
    // Requests beyond the cap are dropped, not deferred: with 990 of 1000 alive, asking for 25
    // spawns 10. The max covers a cap lowered below the living count.
    const int room = std::max(0, settings.maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    if (count <= 0) return;
    if (!rng_) rng_ = std::make_unique<std::mt19937_64>(seed_);
    std::mt19937_64& rng = *rng_;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float twoPi = 2 * std::numbers::pi_v<float>;
    const glm::mat3 rotation = RotationOf(emitterToWorld);
    for (int i = 0; i < count; ++i) {
        Vec3 position, direction;
        if (settings.shape == EmitterShape::Cone) {
            // The square root spreads points evenly over the disc's area: a pick of 0.25 lands at
            // half the radius, which encloses a quarter of the area.
            const float a = unit(rng) * twoPi, r = settings.shapeRadius * std::sqrt(unit(rng));
            position = {std::cos(a) * r, std::sin(a) * r, 0};
            // Uniform over the cone's solid angle around +Z.
            const float cosMax = std::cos(glm::radians(std::clamp(settings.shapeAngle, 0.0f, 90.0f)));
            const float cosT = 1 - unit(rng) * (1 - cosMax),
                        sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
            const float b = unit(rng) * twoPi;
            direction = {std::cos(b) * sinT, std::sin(b) * sinT, cosT};
        } else {
            const float z = unit(rng) * 2 - 1, a = unit(rng) * twoPi,
                        s = std::sqrt(std::max(0.0f, 1 - z * z));
            direction = {std::cos(a) * s, std::sin(a) * s, z};
            // The cube root does the same for volume: a pick of 0.125 lands at half the radius.
            position = direction * settings.shapeRadius * std::cbrt(unit(rng));
        }
        Particle p;
        p.position = position;
        p.velocity = direction * Pick(rng, settings.startSpeed);
        if (settings.simulationSpace == SimulationSpace::World) {
            p.position = Vec3(emitterToWorld * Vec4(position, 1));
            // Only the rotation applies, so a scaled emitter spreads its particles wider without
            // making them faster.
            p.velocity = rotation * p.velocity;
        }
        p.color = settings.randomStartColor ? glm::mix(settings.startColor, settings.startColorMax, unit(rng))
                                            : settings.startColor;
        p.size = Pick(rng, settings.startSize);
        p.rotation = Pick(rng, settings.startRotation);
        // The floor keeps the division by lifetime in AppendDraws away from zero.
        p.lifetime = std::max(Pick(rng, settings.startLifetime), 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleEmitter::Update(float dt, const Mat4& emitterToWorld) {
    // Written as a negation so that a NaN step is turned away too.
    if (paused_ || !(dt > 0)) return;

    Vec3 gravity{0, -kGravity * settings.gravityModifier, 0};
    if (settings.simulationSpace == SimulationSpace::Local)
        gravity =
            glm::transpose(RotationOf(emitterToWorld)) * gravity;  // world gravity seen from the emitter
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put, so the particle moved into this slot is still updated in this
            // step.
            p = particles_.back();  // order does not matter; drawing sorts by depth anyway
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }

    // Walk the cycle in pieces that end at the cycle's end, so bursts and the rate stay exact
    // when one long frame spans a loop.
    const float duration = std::max(settings.duration, 1e-3f);
    float left = dt;
    // A frame longer than many cycles (a hitch, a debugger stop) plays only the last few.
    if (settings.looping && left > duration * 8) left = duration * 8 - time_;
    int spawn = 0;
    while (left > 0 && emitting_) {
        // With a duration of 5, a 0.3 second step from 4.9 covers 4.9 to 5, then 0 to 0.2. The
        // pieces are half-open, so a burst on a seam fires once.
        const float step = std::min(left, duration - time_);
        for (const ParticleBurst& b : settings.bursts)
            if (b.time >= time_ && b.time < time_ + step) spawn += b.count;
        pendingEmission_ += std::max(settings.rateOverTime, 0.0f) * step;
        time_ += step;
        left -= step;
        if (time_ >= duration) {
            if (settings.looping) {
                time_ = 0;
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    // At 10 per second and steps of 0.016, each adds 0.16; the seventh reaches 1.12, spawns one
    // and carries 0.12.
    const float whole = std::floor(pendingEmission_);
    pendingEmission_ -= whole;
    Spawn(spawn + static_cast<int>(whole), emitterToWorld);
}

Color ParticleEmitter::ColorAt(float life) const {
    const auto& keys = settings.colorOverLifetime;
    if (keys.empty()) return Color(1);
    if (life <= keys.front().time) return keys.front().color;
    // Keys must be sorted by time, as the first one at or after life ends the search. With keys at
    // 0.2 and 0.6, a life of 0.3 blends a quarter of the way.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (life <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0 ? (life - keys[i - 1].time) / span : 1;
            return glm::mix(keys[i - 1].color, keys[i].color, t);
        }
    }
    return keys.back().color;
}

void ParticleEmitter::AppendDraws(std::vector<DrawItem>& out, const Mesh& quad, const Material& material,
                                  const Mat4& emitterToWorld, uint32_t layer) const {
    const bool local = settings.simulationSpace == SimulationSpace::Local;
    for (const Particle& p : particles_) {
        const float life = p.age / p.lifetime;
        const Vec3 world = local ? Vec3(emitterToWorld * Vec4(p.position, 1)) : p.position;
        // A size of 2 with sizeAtEnd 0.5 is 1.5 at half life. The emitter's own scale does not
        // enter here, even in local space.
        const float size = p.size * glm::mix(1.0f, settings.sizeAtEnd, life);
        DrawItem item;
        item.mesh = &quad;
        item.material = &material;
        item.model = glm::scale(
            glm::rotate(glm::translate(Mat4(1), world), glm::radians(p.rotation), kForward), Vec3(size));
        item.tint = p.color * ColorAt(life);
        item.layer = layer;
        item.frustumCull = false;
        out.push_back(item);
    }
}

}  // namespace engine
