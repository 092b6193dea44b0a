#pragma once
// The 32 object layers: names, masks, and which pairs of layers collide.
//
// Built-in layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI" (3 is
// reserved). The game names its own layers (6..31) with Define(). Names belong to the running
// Engine and collisions to its physics world, so each Engine starts from the built-in set with
// every pair colliding. The matrix is the physics world's: PhysicsManager::world().layerCollision().

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast": what a ray cast without a mask sees.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
};

// The running Engine's layer names: Engine::current().service<LayerNames>().
class LayerNames final : public Service {
  public:
    // -1 when no layer has that name (names compare exactly).
    int NameToLayer(std::string_view name) const;
    // "" for an unnamed layer; throws std::out_of_range outside 0..31.
    std::string LayerToName(int layer) const;
    // The bits of the named layers. An unknown name throws std::invalid_argument: a mistyped layer
    // would otherwise silently give a mask that misses what the caller meant.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;
    // Names a free layer (6..31). Throws on a bad index, an empty name, a built-in layer, or a name
    // that another layer already has. Naming a layer again with its own name changes nothing.
    void Define(int layer, std::string name);

  private:
    std::array<std::string, LayerMask::kLayerCount> names_ = {
        "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI",
    };
};

// A 32x32 collision matrix: every pair collides unless told otherwise. Symmetric.
class LayerCollisionMatrix {
  public:
    LayerCollisionMatrix() { rows_.fill(LayerMask::kEverything); }
    void SetIgnore(int a, int b, bool ignore);  // throws std::out_of_range on a bad layer
    bool Ignored(int a, int b) const;
    bool Collide(int a, int b) const { return (maskOf(a) >> b) & 1u; }
    uint32_t maskOf(int layer) const { return rows_[layer & 31]; }  // the layers `layer` collides with
    // Bumped on every change, so the physics world knows to re-filter its pairs.
    uint64_t version() const { return version_; }

  private:
    std::array<uint32_t, LayerMask::kLayerCount> rows_;
    uint64_t version_ = 0;
};

}  // namespace engine
