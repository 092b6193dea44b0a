/*
 * Turns piece data into game objects, on demand. Registration stores a builder under each piece's
 * name with the Templates service; when the builder is called, Build fills the given root with one
 * child per object, adding tags, layers, colliders and game components and leaving the visible
 * parts to the look and dressing functions. Templates and layer numbers both come from the current
 * engine, so one must exist with those services, and the layers must be named before a piece is
 * built.
 */
#include "content/level_templates.h"

#include <fmt/format.h>

#include "content/dressing/glass_floor.h"
#include "content/look/piece_look.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "game/level/collectable.h"
#include "game/level/end_game_multiplier.h"
#include "game/level/level_markers.h"
#include "game/level/level_piece.h"
#include "game/runner/cannon_animator.h"

namespace content {

namespace {

using Type = PieceObject::Type;

// Looked up afresh on each call, so the number belongs to the engine that is current now. An
// unknown name is an error in the program's setup rather than in an asset, hence logic_error.
int Layer(std::string_view name) {
    const int layer = engine::Engine::current().service<engine::LayerNames>().NameToLayer(name);
    if (layer < 0) throw std::logic_error(fmt::format("no physics layer named \"{}\"", name));
    return layer;
}

// The position is set as local after parenting, so coordinates from the piece file hold wherever
// the root is placed or turned.
engine::GameObject& Child(engine::GameObject& root, std::string name, const engine::Vec3& position) {
    engine::GameObject& o = engine::GameObject::Create(std::move(name), &root.transform());
    o.transform().setLocalPosition(position);
    return o;
}

// The box is centred on the object unless the caller shifts it, which is why it is returned.
// Floors and walls pass false and are solid; the others are triggers.
engine::BoxCollider& Box(engine::GameObject& o, const engine::Vec3& size, bool trigger) {
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(trigger);
    return box;
}

// The visible part, hidden when taken.
engine::GameObject& Model(engine::GameObject& o) {
    return engine::GameObject::Create("Model", &o.transform());
}

void Build(engine::GameObject& root, const PieceData& piece) {
    auto& levelPiece = root.AddComponent<game::LevelPiece>();
    levelPiece.length = piece.length;
    if (piece.kind == PieceKind::End) {
        // The animator is added first because CannonAnimator is given a reference to it.
        auto& animator = root.AddComponent<engine::Animator>(look::CannonController());
        root.AddComponent<game::CannonAnimator>().animator = animator;
    }
    int index = 0;
    for (const PieceObject& p : piece.objects) {
        // The index counts objects of all types in file order, so it matches the objects[i] of the
        // loading messages and keeps these names distinct. The second number is the enum value: a
        // coin that comes third is named "Collectable2_3".
        const std::string name = fmt::format("{}_{}", index++, static_cast<int>(p.type));
        switch (p.type) {
            case Type::Floor:
            case Type::Glass: {
                engine::GameObject& o =
                    Child(root, (p.type == Type::Floor ? "Floor" : "Glass") + name, p.position);
                // Glass takes the same tag, layer and solid box as plain floor, so code that looks
                // for the floor by these finds both.
                o.setTag("Floor");
                o.setLayer(Layers::Floor());
                Box(o, p.size, false);
                if (p.type == Type::Glass)
                    dressing::DressGlass(o, p);
                else
                    look::DressFloor(o, p);
                break;
            }
            case Type::Wall:
            case Type::EndWall: {
                engine::GameObject& o =
                    Child(root, (p.type == Type::Wall ? "Wall" : "EndWall") + name, p.position);
                o.setLayer(Layers::Walls());
                Box(o, p.size, false);
                look::DressWall(o, p);
                break;
            }
            case Type::Coin:
            case Type::Gate:
            case Type::Exit: {
                engine::GameObject& o = Child(root, "Collectable" + name, p.position);
                // Coins, gates and exits share one component and layer; the tag sets the exit
                // apart.
                o.setTag(p.type == Type::Exit ? game::Tags::kExit : game::Tags::kCollectable);
                o.setLayer(Layers::Collectable());
                auto& c = o.AddComponent<game::Collectable>();
                // A gate is a Multiplier here, which is not the same as the kMultiplier tag: that
                // one belongs to the targets at the end.
                c.collectableType = p.type == Type::Coin   ? game::Collectable::CollectableType::Coin
                                    : p.type == Type::Gate ? game::Collectable::CollectableType::Multiplier
                                                           : game::Collectable::CollectableType::Exit;
                // Loses nothing, as coin and gate values were read as whole numbers; an exit has
                // 0.
                c.collectableValue = static_cast<int>(p.value);
                c.snapToFloor = p.snapToFloor;
                engine::GameObject& model = Model(o);
                c.model = &model;
                if (p.type == Type::Coin) {
                    auto& sphere = o.AddComponent<engine::SphereCollider>();
                    // Size is the diameter, so the trigger reaches a little beyond the coin: a
                    // coin of size 1 has a radius of 0.5 and a trigger of 0.6.
                    sphere.setRadius(p.size.x * 0.6f);
                    sphere.setIsTrigger(true);
                    look::DressCoin(o, model, p);
                } else if (p.type == Type::Gate) {
                    Box(o, p.size, true);
                    look::DressGate(o, model, p);
                } else {
                    // The exit zone is the point the runner's crown hop aims at; its trigger spans
                    // the whole height of the course so that any hop passes through it.
                    Box(o, p.size, true).setCenter({0, p.size.y * 0.5f - p.position.y, 0});
                    levelPiece.exitZone = &o.transform();
                    look::DressExit(o, p);
                }
                break;
            }
            case Type::Stop: {
                engine::GameObject& o = Child(root, "Stop" + name, p.position);
                o.setTag(game::Tags::kStop);
                o.setLayer(Layers::Goal());
                o.AddComponent<game::Stop>().focusPoint = &o.transform();
                // The box stands on the marker, whereas the exit's starts from the floor. A stop
                // at y = 2 with height 4 covers 2 to 6; an exit at y = 2 with height 10 is shifted
                // by 5 - 2 = 3 and covers 0 to 10.
                Box(o, p.size, true).setCenter({0, p.size.y * 0.5f, 0});
                break;
            }
            case Type::Cannon:
                look::DressCannon(Child(root, "Cannon", p.position));
                break;
            case Type::Target: {
                engine::GameObject& o = Child(root, "Target" + name, p.position);
                o.setTag(game::Tags::kMultiplier);
                o.setLayer(Layers::Goal());
                auto& target = o.AddComponent<game::EndGameMultiplier>();
                // Kept as a float, unlike a collectable's value, so a multiplier of 1.5 survives.
                target.value = p.value;
                target.mainCol = p.color;
                engine::GameObject& model = Model(o);
                target.renderer = &model;
                // The text and model objects start empty; DressTarget is handed the same two
                // objects the component points to.
                engine::GameObject& text = engine::GameObject::Create("Text", &o.transform());
                target.text = &text;
                Box(o, p.size, true);
                look::DressTarget(o, model, text, p);
                break;
            }
        }
    }
    look::DressSurroundings(root, piece);
}

}  // namespace

int Layers::Floor() {
    return Layer("Floor");
}
int Layers::Walls() {
    return Layer("Walls");
}
int Layers::Collectable() {
    return Layer("Collectable");
}
int Layers::Goal() {
    return Layer("Goal");
}

void RegisterPieceTemplate(const PieceData& piece) {
    // The lambda holds its own copy of the piece, so the catalogue may be destroyed after
    // registration.
    engine::Engine::current().service<engine::Templates>().Register(
        piece.name, [piece](engine::GameObject& root) { Build(root, piece); });
}

void RegisterPieceTemplates(const Catalogue& catalogue) {
    for (const auto* list : {&catalogue.starts, &catalogue.middles, &catalogue.ends})
        for (const PieceData& piece : *list) RegisterPieceTemplate(piece);
}

}  // namespace content
