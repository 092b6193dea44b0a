#include "game/level/random_material_from_list.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/util/collection_extensions.h"

namespace game {

void RandomMaterialFromList::Awake() {
    _renderer = gameObject().GetComponent<engine::MeshRenderer>();
}

void RandomMaterialFromList::OnEnable() {
    engine::MeshRenderer* renderer = _renderer.get();
    if (!renderer) throw std::runtime_error("RandomMaterialFromList needs a MeshRenderer on its object");
    // Shared, not copied: every prop with the same pick still draws in one batch.
    renderer->setSharedMaterial(PickRandom(materials));
}

}  // namespace game
