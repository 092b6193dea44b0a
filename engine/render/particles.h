#pragma once
// A CPU particle effect: emission (a rate over time and bursts), simulation (speed, gravity,
// lifetime) and per-particle colour and size over life. Update is a tight loop over plain
// structs; drawing appends one camera-facing quad per particle to a draw list, and quads of one
// effect share a mesh and material so they batch.
//
// States: playing (emitting, or emission over and particles still alive), paused (frozen until
// Play), stopped (not emitting and no particle left). A one-shot effect (looping off) stops
// emitting after `duration` and is stopped once its last particle dies.

#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

// A value picked uniformly in [min, max] for each new particle.
struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}
    MinMax(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 0;
};

struct ColorKey {
    float time;  // 0..1 of the particle's life
    Color color;
};

enum class SimulationSpace { Local, World };
enum class EmitterShape { Cone, Sphere };

struct ParticleSettings {
    float duration = 5;  // one cycle, seconds
    bool looping = true;
    MinMax startLifetime{5};
    MinMax startSpeed{5};
    MinMax startSize{1};
    MinMax startRotation{0};  // degrees about the view axis
    Color startColor{1};
    Color startColorMax{1};  // with randomStartColor, each particle picks between the two
    bool randomStartColor = false;
    float gravityModifier = 0;  // times 9.81 downwards, in world space
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    EmitterShape shape = EmitterShape::Cone;
    float shapeAngle = 25;                    // cone half-angle in degrees, around the emitter's +Z
    float shapeRadius = 0.5f;                 // cone base or sphere radius
    std::vector<ColorKey> colorOverLifetime;  // multiplies the start colour; empty: unchanged
    float sizeAtEnd = 1;                      // size multiplier at the end of life (1 at birth)
};

struct Particle {
    Vec3 position{0};  // emitter space or world space, as the settings say
    Vec3 velocity{0};
    Color color{1};
    float size = 1;
    float rotation = 0;  // degrees
    float age = 0;
    float lifetime = 1;
};

class ParticleEmitter {
  public:
    // Its own random stream from `seed`, never the shared generator.
    ParticleEmitter(ParticleSettings settings, uint64_t seed);

    ParticleSettings settings;

    // Starts (from the beginning of a cycle) when stopped, resumes when paused.
    void Play();
    // Stops emitting; living particles carry on, unless `clear`.
    void Stop(bool clear = false);
    void Pause();
    void Clear();
    // Spawns n particles now, whatever the state, from the emitter placed at `emitterToWorld`.
    void Emit(int count, const Mat4& emitterToWorld);
    // Advances by dt seconds; `emitterToWorld` places new particles and, in local space, all of them.
    void Update(float dt, const Mat4& emitterToWorld);

    bool isPlaying() const { return !paused_ && (emitting_ || !particles_.empty()); }
    bool isEmitting() const { return emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !paused_ && !emitting_ && particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }
    float time() const { return time_; }  // into the current cycle
    std::span<const Particle> particles() const { return particles_; }

    // One quad per particle (mesh is a unit quad, material typically the Particle shader).
    void AppendDraws(std::vector<DrawItem>& out, const Mesh& quad, const Material& material,
                     const Mat4& emitterToWorld, uint32_t layer) const;

  private:
    void Spawn(int count, const Mat4& emitterToWorld);
    float Pick(std::mt19937_64& rng, const MinMax& range);
    Color ColorAt(float life) const;

    std::vector<Particle> particles_;
    // The stream's 2.5 KB of state is made at the first spawn: most effects of a course never
    // play, and kept inline they would spread every body's hot data over many more cache lines.
    std::unique_ptr<std::mt19937_64> rng_;
    uint64_t seed_;
    float time_ = 0;
    float pendingEmission_ = 0;  // fractional particles carried between updates
    bool emitting_ = false;
    bool paused_ = false;
};

}  // namespace engine
