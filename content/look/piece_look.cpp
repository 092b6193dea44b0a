#include "content/look/piece_look.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <string_view>
#include <tuple>

#include "content/look/effects_look.h"
#include "content/look/mesh_bake.h"
#include "content/look/palette_shaders.h"
#include "engine/core/game_object.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/game_parameters.h"
#include "game/level/end_game_multiplier.h"

namespace content::look {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Vec3;

constexpr Color kGold{1.0f, 0.76f, 0.12f, 1};

using Key = std::tuple<float, float, float, float>;
Key KeyOf(const engine::Vec4& v) {
    return {v.x, v.y, v.z, v.w};
}

// Shared by the pieces of one Engine: a material made under other tuning, or changed by a run,
// never reaches the next.
struct Materials final : engine::Service {
    std::map<PaletteShader, std::shared_ptr<Material>> palette;
    std::map<Key, std::shared_ptr<Material>> solid, glass;
};

Materials& Made() {
    return engine::Engine::current().service<Materials>();
}

const std::shared_ptr<Material>& Palette(PaletteShader kind) {
    auto& m = Made().palette[kind];
    if (!m) {
        m = std::make_shared<Material>(GetShader(kind));
        // One stripe pair per hop: every landing falls on the same colour.
        if (kind == PaletteShader::Floor)
            m->SetFloat("_Stripe", game::GameParameters::Instance().JumpLength());
    }
    return m;
}

// Plain lit colour, one shared material per colour.
const std::shared_ptr<Material>& Solid(const Color& color) {
    auto& m = Made().solid[KeyOf(color)];
    if (!m) m = std::make_shared<Material>(engine::BuiltinShader::Lit, color);
    return m;
}

// See-through, unlit, drawn after the solid things.
const std::shared_ptr<Material>& Glass(const Color& color) {
    auto& m = Made().glass[KeyOf(color)];
    if (!m) {
        m = std::make_shared<Material>(engine::BuiltinShader::UnlitColor, color);
        m->state = {engine::BlendMode::Alpha, engine::CullMode::Off, true, false,
                    engine::queue::kTransparent};
    }
    return m;
}

// The colours are in the meshes' vertices.
const std::shared_ptr<Material>& Painted() {
    return Solid(Color(1));
}

const std::shared_ptr<Mesh>& Cube() {
    static const std::shared_ptr<Mesh> mesh = Mesh::Cube();
    return mesh;
}
const std::shared_ptr<Mesh>& Cylinder() {
    static const std::shared_ptr<Mesh> mesh = Mesh::Cylinder(16);
    return mesh;
}
const std::shared_ptr<Mesh>& Quad() {
    static const std::shared_ptr<Mesh> mesh = Mesh::Quad();
    return mesh;
}
// One square: the water's shader lights and fogs each pixel, so more cells would only be more work.
const std::shared_ptr<Mesh>& Plane() {
    static const std::shared_ptr<Mesh> mesh = Mesh::Plane(1);
    return mesh;
}

// Meshes that depend on a size are made once per size: pieces repeat their sizes.
template <typename Make>
const std::shared_ptr<Mesh>& PerSize(std::map<Key, std::shared_ptr<Mesh>>& cache, const Vec3& size,
                                     Make make) {
    auto& m = cache[KeyOf(engine::Vec4(size, 0))];
    if (!m) m = make();
    return m;
}

MeshRenderer& Show(GameObject& o, const std::shared_ptr<Mesh>& mesh,
                   const std::shared_ptr<Material>& material) {
    return o.AddComponent<MeshRenderer>(mesh, material);
}

GameObject& Child(GameObject& parent, const char* name, const Vec3& at, const Vec3& euler = Vec3(0)) {
    GameObject& o = GameObject::Create(name, &parent.transform());
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles(euler);
    return o;
}

// The one cube, sized by a child's scale (the object's own may carry a collider): every floor or
// wall in view is then one instanced draw. The shaders light and colour from world positions and
// scale the normals, so a sized cube looks as one baked to the size.
MeshRenderer& ShowBox(GameObject& under, const Vec3& size, const std::shared_ptr<Material>& material) {
    GameObject& box = Child(under, "Box", Vec3(0));
    box.transform().setLocalScale(size);
    return Show(box, Cube(), material);
}

engine::TextMesh& Label(GameObject& o, std::string text, float size, const Color& color) {
    auto& label = o.AddComponent<engine::TextMesh>();
    label.text = std::move(text);
    label.characterSize = size;
    label.color = color;
    label.font = engine::Font::DefaultBold();
    return label;
}

// The target's label takes the colour the target settled on when it woke.
class TargetLabel final : public engine::Component {
  public:
    void Start() override {
        auto* target = transform().parent()
                           ? transform().parent()->gameObject().GetComponent<game::EndGameMultiplier>()
                           : nullptr;
        auto* label = gameObject().GetComponent<engine::TextMesh>();
        if (target && label) label->color = target->textColor;
    }
};

// A small deterministic generator for the skyline, apart from the game's random sequence.
class Scatter {
  public:
    explicit Scatter(std::string_view seed) {
        for (char c : seed) state_ = (state_ ^ static_cast<uint8_t>(c)) * 0x100000001B3ull;
    }
    float Range(float lo, float hi) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return lo + (hi - lo) * static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    }

  private:
    uint64_t state_ = 0xcbf29ce484222325ull;
};

// Blocks rising from the water along both sides of a piece `length` long: low ones near the
// course, towers behind them.
std::shared_ptr<Mesh> Skyline(std::string_view seed, float length) {
    Scatter random(seed);
    constexpr float kFoot = -3;  // the water line
    const struct {
        float nearX, spread, minH, maxH, minW, maxW;
    } rows[] = {{8.0f, 3.0f, 3, 10, 3.5f, 6.0f}, {18.0f, 10.0f, 8, 20, 5.0f, 9.0f}};
    std::vector<MeshPart> blocks;
    for (float side : {-1.0f, 1.0f})
        for (const auto& row : rows)
            for (float z = random.Range(0, 2); z < length;) {
                const float w = random.Range(row.minW, row.maxW), d = random.Range(row.minW, row.maxW);
                const float h = random.Range(row.minH, row.maxH);
                const float x = side * (row.nearX + w * 0.5f + random.Range(0, row.spread));
                blocks.push_back(
                    {Cube(), Place({x, kFoot + (h - kFoot) * 0.5f, z + d * 0.5f}, {}, {w, h - kFoot, d})});
                z += d + random.Range(0.8f, 3.0f);
            }
    return Bake(blocks);
}

}  // namespace

void DressFloor(GameObject& object, const PieceObject& data) {
    ShowBox(object, data.size, Palette(PaletteShader::Floor));
}

void DressWall(GameObject& object, const PieceObject& data) {
    ShowBox(object, data.size, Palette(PaletteShader::Edge));
}

// Coins and targets far down the course are a few pixels across: there they draw coarser meshes
// (a software driver pays for each triangle however small), switched where no one sees the change.
constexpr float kFarCoin = 40, kFarTarget = 80;

std::shared_ptr<Mesh> CoinMesh(const std::shared_ptr<Mesh>& cylinder) {
    return Bake({{cylinder, Place(Vec3(0), {90, 0, 0}, {1, 0.07f, 1}), kGold},
                 {cylinder, Place(Vec3(0), {90, 0, 0}, {0.72f, 0.09f, 0.72f}), {1.0f, 0.88f, 0.35f, 1}}});
}

void DressCoin(GameObject& object, GameObject& model, const PieceObject& data) {
    static const std::shared_ptr<Mesh> coin = CoinMesh(Cylinder());
    static const std::shared_ptr<Mesh> farCoin = CoinMesh(Mesh::Cylinder(8));
    static const auto material = std::make_shared<Material>(GetShader(PaletteShader::Coin));
    const float d = data.size.x;
    // A coin that settles onto the floor stands on it rather than in it.
    if (data.snapToFloor) model.transform().setLocalPosition({0, d * 0.5f + 0.15f, 0});
    model.transform().setLocalScale(Vec3(d));
    MeshRenderer& shown = Show(model, coin, material);
    shown.farMesh = farCoin;
    shown.farDistance = kFarCoin;
    AddBurstOnHide(object, model, Effect::CoinSparkle, kGold, model.transform().localPosition());
}

// A gate's posts and crossbar. A taking gate's are banded, its colour and white in turn, about
// kBand units a band.
std::shared_ptr<Mesh> GateFrame(const Vec3& s, float bar, bool banded) {
    constexpr float kBand = 0.5f;
    const float postX = s.x * 0.5f - bar * 0.5f;
    std::vector<MeshPart> parts;
    // A bar from `from` to `to` along one axis, in bands when asked.
    auto add = [&](const Vec3& from, const Vec3& to) {
        const Vec3 span = to - from;
        const float length = glm::length(span);
        const int bands = banded ? std::max(1, static_cast<int>(std::round(length / kBand))) : 1;
        const Vec3 thick = Vec3(bar) * (Vec3(1) - glm::abs(span) / length) + glm::abs(span) / float(bands);
        for (int i = 0; i < bands; ++i) {
            const Vec3 centre = from + span * ((static_cast<float>(i) + 0.5f) / static_cast<float>(bands));
            const Color color = !banded ? kAddGateColor : i % 2 == 0 ? kTakeGateColor : kTakeGateBand;
            parts.push_back({Cube(), Place(centre, {}, thick), color});
        }
    };
    add({-postX, -s.y * 0.5f, 0}, {-postX, s.y * 0.5f, 0});
    add({postX, -s.y * 0.5f, 0}, {postX, s.y * 0.5f, 0});
    add({-s.x * 0.5f, s.y * 0.5f, 0}, {s.x * 0.5f, s.y * 0.5f, 0});
    return Bake(parts);
}

void DressGate(GameObject& object, GameObject& model, const PieceObject& data) {
    static std::map<Key, std::shared_ptr<Mesh>> frames;
    const Vec3 s = data.size;
    constexpr float kBar = 0.35f;
    const bool adds = data.value > 0;
    // One mesh per size and kind.
    auto& frame = frames[KeyOf(engine::Vec4(s, adds ? 1 : -1))];
    if (!frame) frame = GateFrame(s, kBar, !adds);
    const Color color = adds ? kAddGateColor : kTakeGateColor;
    Show(model, frame, Solid(Color(1)));
    GameObject& panel = Child(model, "Panel", {0, -kBar * 0.5f, 0});
    panel.transform().setLocalScale({s.x - 2 * kBar, s.y - kBar, 1});
    Show(panel, Quad(), Glass({engine::Vec3(color), 0.35f}));
    const int n = static_cast<int>(std::abs(data.value));
    // Labels of gates standing on the ground all sit at one height, that of the low gates' label
    // under their crossbar: a label one gate further back then always shows higher up the
    // picture than a nearer one, never on it. Labels of gates placed high share one height too,
    // low in the lowest of their frames, which keeps them below the top bar on their way to the
    // camera.
    const bool grounded = std::abs(data.position.y - s.y * 0.5f) < 0.01f;
    constexpr float kGroundLabelHeight = 2.85f, kHighLabelHeight = 7.25f;
    const float labelY = (grounded ? kGroundLabelHeight : kHighLabelHeight) - data.position.y;
    // En dash for the minus sign: the font's atlas has it, at a minus sign's width.
    GameObject& label = Child(model, "Label", {0, labelY, -0.3f}, {15, 0, 0});
    Label(label, adds ? fmt::format("+{}", n) : fmt::format("\u2013{}", n), 1.6f, Color(1));
    AddBurstOnHide(object, model, Effect::GateBurst, color);
}

void DressExit(GameObject& object, const PieceObject& data) {
    static std::map<Key, std::shared_ptr<Mesh>> arches;
    const Vec3 s = data.size;
    const auto& arch = PerSize(arches, s, [&] {
        // Low enough for the cameras behind the runner to look over it at the cannon.
        constexpr float kHeight = 5, kPost = 0.6f;
        const float postX = s.x * 0.5f;
        const Color white{0.97f, 0.97f, 0.97f, 1}, red{0.95f, 0.2f, 0.25f, 1}, ink{0.1f, 0.1f, 0.12f, 1};
        const Color banner[2] = {white, ink};
        // Built up in parts: two posts with red bands, a beam and a chequered banner under it.
        std::vector<MeshPart> parts = {
            {Cube(), Place({-postX, kHeight * 0.5f, 0}, {}, {kPost, kHeight, kPost}), white},
            {Cube(), Place({postX, kHeight * 0.5f, 0}, {}, {kPost, kHeight, kPost}), white},
            {Cube(), Place({0, kHeight + 0.35f, 0}, {}, {s.x + 2 * kPost, 0.7f, 0.8f}), red}};
        for (float y : {1.2f, 2.8f})
            for (float x : {-postX, postX})
                parts.push_back({Cube(), Place({x, y, 0}, {}, {kPost + 0.08f, 0.5f, kPost + 0.08f}), red});
        const int columns = 14;
        const float cell = s.x / columns;
        for (int row = 0; row < 1; ++row)
            for (int c = 0; c < columns; ++c)
                parts.push_back({Cube(),
                                 Place({-s.x * 0.5f + cell * (c + 0.5f), kHeight - 0.3f - cell * row, -0.2f},
                                       {}, {cell, cell, 0.1f}),
                                 banner[(row + c) % 2]});
        return Bake(parts);
    });
    Show(Child(object, "Arch", {0, -data.position.y, 0}), arch, Painted());
}

void DressCannon(GameObject& cannon) {
    const Color wood{0.45f, 0.26f, 0.14f, 1}, metal{0.22f, 0.24f, 0.3f, 1}, red{0.9f, 0.16f, 0.2f, 1},
        gold{1.0f, 0.78f, 0.2f, 1}, hole{0.05f, 0.05f, 0.06f, 1};
    static const std::shared_ptr<Mesh> carriage =
        Bake({{Cube(), Place({0, 0.45f, 0}, {}, {1.8f, 0.9f, 2.6f}), wood},
              {Cube(), Place({-0.75f, 1.2f, -0.2f}, {}, {0.25f, 0.9f, 1.2f}), wood},
              {Cube(), Place({0.75f, 1.2f, -0.2f}, {}, {0.25f, 0.9f, 1.2f}), wood},
              {Cylinder(), Place({-1.05f, 0.75f, 0.7f}, {0, 0, 90}, {1.5f, 0.12f, 1.5f}), metal},
              {Cylinder(), Place({1.05f, 0.75f, 0.7f}, {0, 0, 90}, {1.5f, 0.12f, 1.5f}), metal},
              {Cylinder(), Place({-1.05f, 0.75f, -0.8f}, {0, 0, 90}, {1.5f, 0.12f, 1.5f}), metal},
              {Cylinder(), Place({1.05f, 0.75f, -0.8f}, {0, 0, 90}, {1.5f, 0.12f, 1.5f}), metal}});
    // The barrel points along +Z from its trunnion; its mouth is ahead of the pivot.
    static const std::shared_ptr<Mesh> barrel =
        Bake({{Cylinder(), Place({0, 0, 0.7f}, {90, 0, 0}, {1.4f, 1.7f, 1.4f}), red},
              {engine::Mesh::Sphere(12, 8), Place({0, 0, -1.0f}, {}, Vec3(1.4f)), red},
              {Cylinder(), Place({0, 0, 2.3f}, {90, 0, 0}, {1.7f, 0.18f, 1.7f}), gold},
              {Cylinder(), Place({0, 0, 0.2f}, {90, 0, 0}, {1.55f, 0.12f, 1.55f}), gold},
              {Cylinder(), Place({0, 0, 2.42f}, {90, 0, 0}, {1.05f, 0.08f, 1.05f}), hole},
              {Cylinder(), Place({0, 0, 0}, {0, 0, 90}, {0.5f, 1.0f, 0.5f}), metal}});
    Show(cannon, carriage, Painted()).castShadows = true;
    GameObject& pivot = Child(cannon, "pivot", {0, 1.55f, -0.2f}, {-15, 0, 0});
    Show(Child(pivot, "barrel", Vec3(0)), barrel, Painted());
}

void DressTarget(GameObject& object, GameObject& model, GameObject& text, const PieceObject& data) {
    static std::map<Key, std::shared_ptr<Mesh>> rings, farRings;
    const float radius = std::min(data.size.x, data.size.y) * 0.5f - 0.35f;
    const auto& ring = PerSize(rings, Vec3(radius), [&] { return Torus(radius, 0.28f, 28, 8); });
    MeshRenderer& shown = Show(model, ring, Solid(data.color));
    shown.farMesh = PerSize(farRings, Vec3(radius), [&] { return Torus(radius, 0.28f, 12, 4); });
    shown.farDistance = kFarTarget;
    GameObject& disc = Child(model, "Disc", Vec3(0), {90, 0, 0});
    disc.transform().setLocalScale({2 * radius, 1, 2 * radius});
    // One pane as dense as the two faces of a thin slab of 0.7 one behind the other, at a quarter
    // of the triangles.
    static const std::shared_ptr<Mesh> pane = Mesh::Disc(16);
    constexpr float kFace = 0.7f;
    Show(disc, pane, Glass({1, 1, 1, 1 - (1 - kFace) * (1 - kFace)}));
    text.transform().setLocalPosition({0, 0, -0.2f});
    // Sized to sit inside the ring.
    Label(text, fmt::format("x{:g}", data.value), radius * 0.6f, data.color);
    text.AddComponent<TargetLabel>();
    AddBurstOnHide(object, model, Effect::TargetBurst, data.color);
}

void DressSurroundings(GameObject& root, const PieceData& piece) {
    const float length = piece.length;
    // Longer than the piece, so that no gap shows before the start or past the end; where
    // neighbours overlap they draw the same colours, taken from world positions.
    constexpr float kOverhang = 40;
    GameObject& water = Child(root, "Water", {0, -3.0f, length * 0.5f});
    water.transform().setLocalScale({16, 1, (length + 2 * kOverhang) / 10});
    Show(water, Plane(), Palette(PaletteShader::Water));

    // The course seems to come from somewhere: the start's floor runs on behind the cameras.
    if (piece.kind == PieceKind::Start)
        if (const PieceObject* floor = piece.Find(PieceObject::Type::Floor)) {
            constexpr float kRunUp = 16;
            const Vec3 size{floor->size.x, floor->size.y, kRunUp};
            GameObject& runUp = Child(root, "RunUp", {floor->position.x, floor->position.y, -kRunUp * 0.5f});
            ShowBox(runUp, size, Palette(PaletteShader::Floor));
            for (const PieceObject& wall : piece.objects)
                if (wall.type == PieceObject::Type::Wall) {
                    const Vec3 wallSize{wall.size.x, wall.size.y, kRunUp};
                    ShowBox(Child(root, "RunUpWall", {wall.position.x, wall.position.y, -kRunUp * 0.5f}),
                            wallSize, Palette(PaletteShader::Edge));
                }
        }

    // The skyline is one mesh per piece, made once: the same piece always gets the same one.
    static std::map<std::pair<std::string, float>, std::shared_ptr<Mesh>> skylines;
    auto& skyline = skylines[{piece.name, length}];
    if (!skyline) skyline = Skyline(piece.name, length);
    Show(Child(root, "Skyline", Vec3(0)), skyline, Palette(PaletteShader::Building));
}

std::shared_ptr<const engine::AnimatorController> CannonController() {
    static const std::shared_ptr<const engine::AnimatorController> shared = [] {
        using engine::PoseTarget;
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddParameter("load", engine::AnimatorParameterType::Trigger);
        c->AddParameter("shoot", engine::AnimatorParameterType::Trigger);
        const int pivot = c->AddBone("Cannon/pivot"), barrel = c->AddBone("Cannon/pivot/barrel");
        // Negative pitch raises the mouth.
        const int idle = c->AddState(
            "idle",
            [=](float t, PoseTarget& pose) {
                pose.SetLocalEulerAngles(pivot, {-15 + 1.5f * std::sin(t * 2.0f), 0, 0});
                pose.SetLocalPosition(barrel, Vec3(0));
            },
            std::numbers::pi_v<float>);
        const int loaded = c->AddState(
            "loaded",
            [=](float t, PoseTarget& pose) {
                // Drawn back and trembling, ready to go.
                pose.SetLocalEulerAngles(pivot, {-30 + 0.8f * std::sin(t * 40.0f), 0, 0});
                pose.SetLocalPosition(barrel, {0, 0, -0.3f + 0.04f * std::sin(t * 31.0f)});
            },
            0.5f);
        const int fire = c->AddState(
            "fire",
            [=](float t, PoseTarget& pose) {
                const float u = std::clamp(t / 0.45f, 0.0f, 1.0f);
                const float kick = u < 0.12f ? u / 0.12f : 1 - (u - 0.12f) / 0.88f;
                pose.SetLocalEulerAngles(pivot, {-30 - 8 * kick, 0, 0});
                pose.SetLocalPosition(barrel, {0, 0, -0.3f - 0.8f * kick});
            },
            0.45f, false);
        c->AddTransition(idle, loaded, 0.25f).OnTrigger("load");
        for (int from : {idle, loaded}) c->AddTransition(from, fire, 0.03f).OnTrigger("shoot");
        // Followers leave one by one after the runner: each shot they take kicks again.
        c->AddTransition(fire, fire, 0.03f).OnTrigger("shoot").CanTransitionToSelf();
        c->AddTransition(fire, loaded, 0.15f).AfterExitTime(1);
        return c;
    }();
    return shared;
}

}  // namespace content::look
