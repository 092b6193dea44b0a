/*
 * Names the dressing's two layers and narrows what they and the broken floor collide with, by
 * rewriting their rows of the physics world's layer matrix. "BrokenFloor" must already have a name
 * when this runs, or it throws.
 */
#include "content/dressing/dressing_layers.h"

#include <stdexcept>
#include <string_view>

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_manager.h"

namespace content::dressing {

namespace {

void Name(engine::LayerNames& names, int layer, std::string_view name) {
    if (names.LayerToName(layer) == name) return;
    names.Define(layer, std::string(name));
}

// `layer` collides with the layers of `with` and nothing else.
void CollideOnlyWith(engine::LayerCollisionMatrix& matrix, int layer, uint32_t with) {
    // Bit `other` of the mask decides each pair: a mask of 1u << 3 leaves layer 3 colliding and
    // ignores the rest, `layer` itself included.
    for (int other = 0; other < engine::LayerMask::kLayerCount; ++other)
        matrix.SetIgnore(layer, other, !((with >> other) & 1u));
}

}  // namespace

void ConfigureDressingLayers() {
    engine::Engine& engine = engine::Engine::current();
    auto& names = engine.service<engine::LayerNames>();
    auto& matrix = engine.service<engine::PhysicsManager>().world().layerCollision();
    Name(names, DressingLayers::kFeet, "Feet");
    Name(names, DressingLayers::kTrail, "Trail");
    const int broken = names.NameToLayer("BrokenFloor");
    // Must come before the shift below, which is undefined for a negative count.
    if (broken < 0) throw std::logic_error("no physics layer is named \"BrokenFloor\"");
    CollideOnlyWith(matrix, DressingLayers::kFeet, names.GetMask({"Floor"}));
    CollideOnlyWith(matrix, broken, 1u << broken);
    CollideOnlyWith(matrix, DressingLayers::kTrail, 0);
}

}  // namespace content::dressing
