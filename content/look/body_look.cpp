/*
 * Gives runners and followers a jointed body and the animation that moves it. DressBody hangs five
 * mesh parts under the given object, with colours baked into the meshes so that all bodies share
 * them and one material. BodyController supplies a state machine whose clips are plain functions
 * from time to a Pose, which Apply writes to the bones. The two halves meet only in the names of
 * the parts: the bone paths in Build must match the objects DressBody makes. Both are built once
 * per style and reused.
 */
#include "content/look/body_look.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/look/mesh_bake.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace content::look {

namespace {

using engine::Color;
using engine::PoseTarget;
using engine::Vec3;

// One full turn in radians, so that Wave can count time in whole cycles.
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Joints, in the parent's frame. The torso hangs from the hips, the head and arms from the torso.
constexpr Vec3 kHip{0, -0.2f, 0};
constexpr Vec3 kNeck{0, 0.6f, 0};
constexpr Vec3 kShoulderL{-0.3f, 0.52f, 0}, kShoulderR{0.3f, 0.52f, 0};
// The legs hang from the rotating root at the height of the hips, not from the torso, so a torso
// that tips or bobs leaves them where they are.
constexpr Vec3 kLegL{-0.12f, -0.2f, 0}, kLegR{0.12f, -0.2f, 0};

constexpr Color kSkin{1.0f, 0.8f, 0.62f, 1};
constexpr Color kEyes{0.12f, 0.1f, 0.1f, 1};
constexpr Color kShoes{0.12f, 0.12f, 0.14f, 1};

struct StyleColors {
    Color top, trousers, hair, detail;  // detail: the runner's cap, a follower's tie
};

StyleColors ColorsOf(BodyStyle style) {
    if (style == BodyStyle::Runner)
        return {{1.0f, 0.5f, 0.08f, 1},
                {0.16f, 0.22f, 0.55f, 1},
                {0.35f, 0.2f, 0.1f, 1},
                {0.95f, 0.13f, 0.2f, 1}};
    return {
        {0.42f, 0.72f, 1.0f, 1}, {0.22f, 0.24f, 0.3f, 1}, {0.3f, 0.2f, 0.12f, 1}, {0.92f, 0.18f, 0.24f, 1}};
}

// One arm and one leg mesh serve both sides, so neither may have a left or a right to it.
struct BodyMeshes {
    std::shared_ptr<engine::Mesh> torso, arm, leg;  // the head is part of the torso's mesh
};

// The primitives are static, so both styles bake from the same ones. The head is baked first in
// its own frame and then set at the neck as a single part, which lets its features be placed
// without adding the neck's height to each.
BodyMeshes MakeMeshes(BodyStyle style) {
    static const std::shared_ptr<engine::Mesh> capsule = engine::Mesh::Capsule(8, 2);
    static const std::shared_ptr<engine::Mesh> sphere = engine::Mesh::Sphere(10, 7);
    static const std::shared_ptr<engine::Mesh> bead = engine::Mesh::Sphere(6, 4);  // eyes, hands
    static const std::shared_ptr<engine::Mesh> cube = engine::Mesh::Cube();
    const StyleColors c = ColorsOf(style);
    BodyMeshes m;
    if (style == BodyStyle::Runner) {
        const auto head = Bake({{sphere, Place({0, 0.24f, 0}, {}, Vec3(0.5f)), kSkin},
                                {sphere, Place({0, 0.36f, -0.01f}, {}, {0.53f, 0.34f, 0.53f}), c.detail},
                                {cube, Place({0, 0.38f, 0.2f}, {-8, 0, 0}, {0.34f, 0.04f, 0.22f}), c.detail},
                                {bead, Place({-0.08f, 0.25f, 0.22f}, {}, Vec3(0.06f)), kEyes},
                                {bead, Place({0.08f, 0.25f, 0.22f}, {}, Vec3(0.06f)), kEyes}});
        m.torso = Bake({{capsule, Place({0, 0.3f, 0}, {}, {0.46f, 0.3f, 0.32f}), c.top},
                        {cube, Place({0, 0.42f, 0.15f}, {}, {0.3f, 0.07f, 0.04f}), {1, 1, 1, 1}},
                        {head, Place(kNeck)}});
    } else {
        const auto head = Bake({{sphere, Place({0, 0.24f, 0}, {}, Vec3(0.5f)), kSkin},
                                {sphere, Place({0, 0.31f, -0.05f}, {}, {0.54f, 0.42f, 0.5f}), c.hair},
                                {bead, Place({-0.08f, 0.25f, 0.22f}, {}, Vec3(0.06f)), kEyes},
                                {bead, Place({0.08f, 0.25f, 0.22f}, {}, Vec3(0.06f)), kEyes}});
        m.torso = Bake({{capsule, Place({0, 0.3f, 0}, {}, {0.46f, 0.3f, 0.32f}), c.top},
                        {cube, Place({0, 0.36f, 0.15f}, {}, {0.07f, 0.3f, 0.04f}), c.detail},
                        {cube, Place({0, 0.53f, 0.15f}, {}, {0.1f, 0.06f, 0.05f}), c.detail},
                        {head, Place(kNeck)}});
    }
    // Arms and legs are modelled downwards from the origin, which is the joint, so turning the
    // part swings it from the shoulder or hip. An arm ends in a hand at y = -0.47.
    m.arm = Bake({{capsule, Place({0, -0.22f, 0}, {}, {0.13f, 0.25f, 0.13f}), c.top},
                  {bead, Place({0, -0.47f, 0}, {}, Vec3(0.14f)), kSkin}});
    // The shoe sits a little towards +z, which is the way the body faces.
    m.leg = Bake({{capsule, Place({0, -0.27f, 0}, {}, {0.17f, 0.28f, 0.17f}), c.trousers},
                  {cube, Place({0, -0.56f, 0.05f}, {}, {0.16f, 0.08f, 0.26f}), kShoes}});
    return m;
}

// The first call bakes both styles, whichever one it asks for; later calls only pick.
const BodyMeshes& Meshes(BodyStyle style) {
    static const BodyMeshes runner = MakeMeshes(BodyStyle::Runner);
    static const BodyMeshes follower = MakeMeshes(BodyStyle::Follower);
    return style == BodyStyle::Runner ? runner : follower;
}

// Colours live in the meshes, so every body shares this one material.
const std::shared_ptr<engine::Material>& BodyMaterial() {
    static const auto material = std::make_shared<engine::Material>(engine::BuiltinShader::Lit);
    return material;
}

// Shadows are off unless asked for. DressBody asks for them on the torso alone, so a body has one
// shadow caster instead of five.
engine::GameObject& Part(const char* name, engine::Transform& parent, const Vec3& at,
                         const std::shared_ptr<engine::Mesh>& mesh, bool shadow = false) {
    engine::GameObject& o = engine::GameObject::Create(name, &parent);
    o.transform().setLocalPosition(at);
    o.AddComponent<engine::MeshRenderer>(mesh, BodyMaterial()).castShadows = shadow;
    return o;
}

// --- Poses. Angles in degrees: about x, a positive angle swings a hanging limb backwards and
// tips the torso forwards; about z, a positive angle swings a hanging limb towards +x.

struct Pose {
    // Everything defaults to zero, so a pose function names just the parts it moves.
    Vec3 torso{0};  // rotation
    float bob = 0;  // torso lift above the hips
    Vec3 armL{0}, armR{0}, legL{0}, legR{0};
};

// The indices that AddBone returned, kept together so that a clip can carry them by value.
struct Bones {
    int torso, armL, armR, legL, legR;
};

// All the joints are written even where the pose leaves them at zero, so no limb keeps an angle
// from an earlier pose. The position set is the full local one, so the bob has to be added to the
// hip's height.
void Apply(const Bones& b, const Pose& p, PoseTarget& target) {
    target.SetLocalPosition(b.torso, kHip + Vec3(0, p.bob, 0));
    target.SetLocalEulerAngles(b.torso, p.torso);
    target.SetLocalEulerAngles(b.armL, p.armL);
    target.SetLocalEulerAngles(b.armR, p.armR);
    target.SetLocalEulerAngles(b.legL, p.legL);
    target.SetLocalEulerAngles(b.legR, p.legR);
}

// A sine that repeats every period seconds, with phase as a fraction of a cycle. With a period of
// 0.5, t = 0.125 is a quarter of a cycle and gives 1.
float Wave(float t, float period, float phase = 0) {
    return std::sin((t / period + phase) * kTau);
}

// Eases from 0 at a to 1 at b, with flat ends so that a motion doesn't start or stop with a jerk;
// a quarter of the way gives about 0.16. Outside the span it holds 0 or 1. The two bounds must
// differ, or it divides by zero.
float Smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Each looping pose must repeat over the length its state is given in Build, here 2.4 s, or it
// would jump at the seam.
Pose Idle(float t) {
    const float b = Wave(t, 2.4f);
    return {.torso = {2 * b, 0, 0},
            .bob = 0.012f * b,
            .armL = {3 * b, 0, -7 - 2 * b},
            .armR = {3 * b, 0, 7 + 2 * b}};
}

Pose Start(float t) {
    // Half a sine: 0 at the start, 1 at 0.225 s and back to 0 at 0.45 s. The crouch therefore ends
    // upright, and the clamp holds it there if the time runs over.
    const float k = std::sin(std::numbers::pi_v<float> * std::clamp(t / 0.45f, 0.0f, 1.0f));
    return {.torso = {25 * k, 0, 0},
            .bob = -0.05f * k,
            .armL = {55 * k, 0, -8},
            .armR = {55 * k, 0, 8},
            .legL = {-25 * k, 0, 0},
            .legR = {15 * k, 0, 0}};
}

Pose Run(float t) {
    // Opposite signs make each arm swing against the leg on its side: at s = 1 the left arm is 45
    // degrees back and the left leg 40 forward. The bob is a quarter of a cycle off, so the body
    // is highest as the legs pass each other and lowest at full stride, twice per cycle.
    const float s = Wave(t, 0.5f);
    return {.torso = {12, 6 * s, 0},
            .bob = 0.04f * std::abs(Wave(t, 0.5f, 0.25f)),
            .armL = {45 * s, 0, -8},
            .armR = {-45 * s, 0, 8},
            .legL = {-40 * s, 0, 0},
            .legR = {40 * s, 0, 0}};
}

// One hop: a push, knees up and arms forward at the top, legs out again to land.
Pose Tuck(float t) {
    // The hop as a fraction of its 0.6 s. The tuck k rises between 0.05 and 0.35, holds at 1 until
    // 0.7 and is gone by 0.95, while the push fades out by 0.15. So the arms start 35 degrees back
    // and are 75 forward at mid-hop.
    const float u = t / 0.6f;
    const float k = Smooth(0.05f, 0.35f, u) * (1 - Smooth(0.7f, 0.95f, u));
    const float push = 1 - Smooth(0.0f, 0.15f, u);
    return {.torso = {18 * k, 0, 0},
            .bob = 0,
            .armL = {-75 * k + 35 * push, 0, -10 + 18 * k},
            .armR = {-75 * k + 35 * push, 0, 10 - 18 * k},
            .legL = {-95 * k, 0, -4 * k},
            .legR = {-85 * k, 0, 4 * k}};
}

// The followers' roll: tucked, arms round the knees, pumping in the hop's rhythm.
Pose Conga(float t) {
    // The sides get s with opposite signs, so the left arm and leg ease off while the right ones
    // pull in.
    const float s = Wave(t, 0.6f);
    return {.torso = {25, 0, 0},
            .bob = 0,
            .armL = {-65 + 8 * s, 0, 12},
            .armR = {-65 - 8 * s, 0, -12},
            .legL = {-90 + 10 * s, 0, -4},
            .legR = {-90 - 10 * s, 0, 4}};
}

// Flight poses (the body lies face down, so "up" along the body is ahead).
Pose Superman(float t) {
    // At -172 degrees the arms point almost straight along the body past the head. The legs take f
    // with opposite signs, which gives a flutter kick.
    const float f = Wave(t, 0.4f);
    return {
        .armL = {-172, 0, -6}, .armR = {-172, 0, 6}, .legL = {8 + 5 * f, 0, 0}, .legR = {8 - 5 * f, 0, 0}};
}

Pose Spread(float t) {
    // The z angles are mirrored between the sides, so both arms rise and sink together like wings
    // while the torso rocks.
    const float f = Wave(t, 0.8f);
    return {.torso = {0, 0, 4 * f},
            .armL = {-10, 0, -95 + 6 * f},
            .armR = {-10, 0, 95 - 6 * f},
            .legL = {6, 0, -16},
            .legR = {6, 0, 16}};
}

Pose OneArm(float t) {
    const float f = Wave(t, 0.5f);
    return {
        .armL = {15, 0, -10}, .armR = {-172, 0, 4 + 4 * f}, .legL = {-35 + 5 * f, 0, 0}, .legR = {6, 0, 0}};
}

Pose DanceWave(float t) {
    // The arms take s with the same sign, unlike the mirrored poses, so both lean to one side with
    // the torso: at s = 1 they stand at -128 and 172 degrees.
    const float s = Wave(t, 0.8f);
    return {.torso = {0, 0, 8 * s},
            .bob = 0.03f * std::abs(s),
            .armL = {0, 0, -150 + 22 * s},
            .armR = {0, 0, 150 + 22 * s},
            .legL = {0, 0, -8 + 6 * s},
            .legR = {0, 0, 8 + 6 * s}};
}

Pose DancePoint(float t) {
    // The arms take turns: at b = 1 the left is 30 degrees out and the right 140, and at b = -1 it
    // is the other way round. The max calls lift one leg at a time, the left while b is positive
    // and the right while it is negative.
    const float b = Wave(t, 1.0f);
    return {.torso = {0, 20 * b, 0},
            .bob = 0.04f * std::abs(Wave(t, 0.5f)),
            .armL = {0, 0, -(85 - 55 * b)},
            .armR = {0, 0, 85 + 55 * b},
            .legL = {-20 * std::max(b, 0.0f), 0, 0},
            .legR = {-20 * std::max(-b, 0.0f), 0, 0}};
}

// Builds the state machine for one style. The flights and dances are common to both; only the
// runner gets start, run and tuck, while a follower stays in its conga until it flies or dances.
std::shared_ptr<const engine::AnimatorController> Build(BodyStyle style) {
    using engine::AnimatorParameterType;
    using engine::ConditionMode;
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter("dancing", AnimatorParameterType::Trigger);
    c->AddParameter("victoryDance", AnimatorParameterType::Float);
    c->AddParameter("restart", AnimatorParameterType::Trigger);
    c->AddParameter("jump", AnimatorParameterType::Trigger);
    c->AddParameter("fall", AnimatorParameterType::Trigger);
    c->AddParameter("superman", AnimatorParameterType::Float);
    c->AddParameter("fly", AnimatorParameterType::Trigger);
    // The paths must spell the names DressBody gives its parts, with the arms under the torso and
    // the legs directly under rotate.
    const Bones b{c->AddBone("rotate/torso"), c->AddBone("rotate/torso/armL"),
                  c->AddBone("rotate/torso/armR"), c->AddBone("rotate/legL"), c->AddBone("rotate/legR")};
    // Wraps a pose function as a clip. The bones and the function pointer are copied, since the
    // clips live on in the controller after this function has returned.
    const auto clip = [b](Pose (*pose)(float)) {
        return [b, pose](float t, PoseTarget& target) { Apply(b, pose(t), target); };
    };
    const bool runner = style == BodyStyle::Runner;
    // The first state is where a new body starts.
    const int rest = runner ? c->AddState("idle", clip(Idle), 2.4f) : c->AddState("conga", clip(Conga), 0.6f);
    const int fly[3] = {c->AddState("fly superman", clip(Superman), 0.4f),
                        c->AddState("fly spread", clip(Spread), 0.8f),
                        c->AddState("fly one arm", clip(OneArm), 0.5f)};
    const int dance[2] = {c->AddState("dance wave", clip(DanceWave), 0.8f),
                          c->AddState("dance point", clip(DancePoint), 1.0f)};

    // Any-state transitions may return to the state they start from, so that their trigger is
    // always used up: a trigger left pending would fire later, at the wrong moment.
    c->AddAnyStateTransition(rest, 0.1f).OnTrigger("restart").CanTransitionToSelf();
    // superman picks the flight, and the conditions overlap: 0 meets all three, 1 the last two and
    // 2 only the last. The narrower ones must therefore stay ahead of the wider ones.
    c->AddAnyStateTransition(fly[0], 0.15f)
        .OnTrigger("fly")
        .When("superman", ConditionMode::Less, 0.5f)
        .CanTransitionToSelf();
    c->AddAnyStateTransition(fly[1], 0.15f)
        .OnTrigger("fly")
        .When("superman", ConditionMode::Less, 1.5f)
        .CanTransitionToSelf();
    c->AddAnyStateTransition(fly[2], 0.15f).OnTrigger("fly").CanTransitionToSelf();
    // victoryDance chooses in the same way: below 0.5 the wave, otherwise the pointing dance,
    // which has no condition and so must come second.
    c->AddAnyStateTransition(dance[0], 0.2f)
        .OnTrigger("dancing")
        .When("victoryDance", ConditionMode::Less, 0.5f)
        .CanTransitionToSelf();
    c->AddAnyStateTransition(dance[1], 0.2f).OnTrigger("dancing").CanTransitionToSelf();
    if (runner) {
        const int start = c->AddState("start", clip(Start), 0.45f, false);
        const int run = c->AddState("run", clip(Run), 0.5f);
        const int tuck = c->AddState("tuck", clip(Tuck), 0.6f, false);
        c->AddTransition(rest, start, 0.1f).OnTrigger("jump");
        // Start leads on by itself once it has played through, when its pose is back to upright.
        c->AddTransition(start, run, 0.1f).AfterExitTime(1);
        // A hop can begin from any of the runner's ground states, even before the start has
        // finished, and a new one during a tuck plays the tuck again.
        for (int from : {rest, start, run, tuck})
            c->AddTransition(from, tuck, 0.06f).OnTrigger("fall").CanTransitionToSelf();
        c->AddTransition(tuck, run, 0.12f).AfterExitTime(1);
    }
    // Hops that come in during the flight or a dance change nothing, but must not stay pending.
    for (int state : {fly[0], fly[1], fly[2], dance[0], dance[1]})
        for (const char* trigger : {"fall", "jump"})
            c->AddTransition(state, state, 0).OnTrigger(trigger).CanTransitionToSelf();
    // A follower has no hop of its own, so its conga takes these triggers and goes on as before.
    if (!runner)
        for (const char* trigger : {"fall", "jump"})
            c->AddTransition(rest, rest, 0).OnTrigger(trigger).CanTransitionToSelf();
    return c;
}

}  // namespace

// The torso is made first because the arms need its transform as their parent; the legs hang from
// rotate itself.
void DressBody(engine::GameObject& rotate, BodyStyle style) {
    const BodyMeshes& m = Meshes(style);
    engine::Transform& r = rotate.transform();
    engine::GameObject& torso = Part("torso", r, kHip, m.torso, true);
    Part("armL", torso.transform(), kShoulderL, m.arm);
    Part("armR", torso.transform(), kShoulderR, m.arm);
    Part("legL", r, kLegL, m.leg);
    Part("legR", r, kLegR, m.leg);
}

// Bodies of one style share a single controller, so it is handed out as const.
std::shared_ptr<const engine::AnimatorController> BodyController(BodyStyle style) {
    static const auto runner = Build(BodyStyle::Runner);
    static const auto follower = Build(BodyStyle::Follower);
    return style == BodyStyle::Runner ? runner : follower;
}

}  // namespace content::look
