/*
 * Names the two fixed dressing layers and sets which layers they and the game's broken-floor layer
 * collide with.
 */
#include "content/dressing/dressing_layers.h"

#include <stdexcept>
#include <string_view>

#include "engine/physics/layer_mask.h"

namespace content::dressing {

namespace {

void Name(int layer, std::string_view name) {
    if (engine::LayerMask::LayerToName(layer) == name) return;
    engine::LayerMask::Define(layer, std::string(name));
}

// `layer` collides with the layers of `with` and nothing else.
void CollideOnlyWith(int layer, uint32_t with) {
    // The flag is the inverse of the mask bit: a mask of 1u << 3 keeps only the pair with layer 3.
    for (int other = 0; other < engine::LayerMask::kLayerCount; ++other)
        engine::LayerCollision::SetIgnore(layer, other, !((with >> other) & 1u));
}

}  // namespace

void ConfigureDressingLayers() {
    Name(DressingLayers::kFeet, "Feet");
    Name(DressingLayers::kTrail, "Trail");
    const int broken = engine::LayerMask::NameToLayer("BrokenFloor");
    // A negative number would make the shift below undefined.
    if (broken < 0) throw std::logic_error("no physics layer is named \"BrokenFloor\"");
    CollideOnlyWith(DressingLayers::kFeet, engine::LayerMask::GetMask({"Floor"}));
    CollideOnlyWith(broken, 1u << broken);
    // An empty mask ignores its own layer too.
    CollideOnlyWith(DressingLayers::kTrail, 0);
}

}  // namespace content::dressing
