#pragma once
// The project's 32 physics layers: names, masks, and which pairs of layers collide.
//
// Built-in layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI" (3 is
// reserved). The project's own layers follow: 6 "Floor", 7 "Walls", 8 "Player", 9 "Collectable",
// 10 "Goal", 11 "BrokenFloor". The game may name the free layers (12..31) with Define(). Settings
// are process-wide, like the project settings they stand for.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast": what a ray cast without a mask sees.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

    // -1 when no layer has that name (names compare exactly).
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer; throws std::out_of_range outside 0..31.
    static std::string LayerToName(int layer);
    // The bits of the named layers. An unknown name throws std::invalid_argument: a mistyped layer
    // would otherwise silently give a mask that misses what the caller meant.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Names a free layer (6..31). Throws on a bad index, an empty name, a built-in layer, or a name
    // that another layer already has.
    static void Define(int layer, std::string name);
};

// The 32x32 collision matrix: every pair collides unless told otherwise. Symmetric.
class LayerCollision {
  public:
    static void SetIgnore(int a, int b, bool ignore);  // throws std::out_of_range on a bad layer
    static bool Ignored(int a, int b);
    static bool Collide(int a, int b) { return (maskOf(a) >> b) & 1u; }
    static uint32_t maskOf(int layer);  // the layers that `layer` collides with
    // Bumped on every change, so the physics world knows to re-filter its pairs.
    static uint64_t version();
};

}  // namespace engine
