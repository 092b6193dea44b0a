/*
 * Holds the layer name table and the matrix of colliding layer pairs. Names are found by a linear
 * search over the 32 entries, and masks are built from that search. The matrix keeps one 32-bit
 * row per layer and writes each pair into both rows, so either order of arguments gives the same
 * answer. Indices go through CheckLayer before they reach an array or a shift.
 */
#include "engine/physics/layer_mask.h"

#include <stdexcept>

#include <fmt/format.h>

namespace engine {

namespace {
// Define() refuses layers below this one, including layer 3, which has no name.
constexpr int kFirstFreeLayer = 6;

void CheckLayer(int layer) {
    if (layer < 0 || layer >= LayerMask::kLayerCount)
        throw std::out_of_range(fmt::format("physics layer {} is outside 0..31", layer));
}

}  // namespace

int LayerNames::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this test an empty name would match layer 3.
    if (name.empty()) return -1;
    for (int i = 0; i < LayerMask::kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

std::string LayerNames::LayerToName(int layer) const {
    CheckLayer(layer);
    return names_[layer];
}

uint32_t LayerNames::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) throw std::invalid_argument(fmt::format("no physics layer is named \"{}\"", name));
        // "Default" (0) and "Water" (4) give 1 | 16 = 17.
        mask |= 1u << layer;
    }
    return mask;
}

void LayerNames::Define(int layer, std::string name) {
    CheckLayer(layer);
    if (layer < kFirstFreeLayer)
        throw std::invalid_argument(fmt::format("physics layer {} is built in and cannot be renamed", layer));
    if (name.empty()) throw std::invalid_argument("a physics layer needs a name");
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer)
        throw std::invalid_argument(
            fmt::format("physics layer name \"{}\" is already layer {}", name, existing));
    names_[layer] = std::move(name);
}

void LayerCollisionMatrix::SetIgnore(int a, int b, bool ignore) {
    CheckLayer(a);
    CheckLayer(b);
    const uint32_t before = rows_[a];
    if (ignore) {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    } else {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    }
    // The rows mirror each other, so row a alone shows whether the pair changed. A repeated call
    // leaves the version as it was and causes no re-filtering.
    if (rows_[a] != before) ++version_;
}

bool LayerCollisionMatrix::Ignored(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return !Collide(a, b);
}

}  // namespace engine
