#include "engine/physics/layer_mask.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

namespace {
constexpr int kFirstFreeLayer = 6;

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = {
        "Default", "TransparentFX", "Ignore Raycast", "",     "Water",       "UI", "Floor",
        "Walls",   "Player",        "Collectable",    "Goal", "BrokenFloor",
    };
    return names;
}

struct Matrix {
    std::array<uint32_t, LayerMask::kLayerCount> rows;
    uint64_t version = 0;
    Matrix() { rows.fill(LayerMask::kEverything); }
};
Matrix& TheMatrix() {
    static Matrix matrix;
    return matrix;
}

void CheckLayer(int layer) {
    if (layer < 0 || layer >= LayerMask::kLayerCount)
        throw std::out_of_range(fmt::format("physics layer {} is outside 0..31", layer));
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    CheckLayer(layer);
    return Names()[layer];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) throw std::invalid_argument(fmt::format("no physics layer is named \"{}\"", name));
        mask |= 1u << layer;
    }
    return mask;
}

void LayerMask::Define(int layer, std::string name) {
    CheckLayer(layer);
    if (layer < kFirstFreeLayer)
        throw std::invalid_argument(fmt::format("physics layer {} is built in and cannot be renamed", layer));
    if (name.empty()) throw std::invalid_argument("a physics layer needs a name");
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer)
        throw std::invalid_argument(
            fmt::format("physics layer name \"{}\" is already layer {}", name, existing));
    Names()[layer] = std::move(name);
}

void LayerCollision::SetIgnore(int a, int b, bool ignore) {
    CheckLayer(a);
    CheckLayer(b);
    Matrix& m = TheMatrix();
    const uint32_t before = m.rows[a];
    if (ignore) {
        m.rows[a] &= ~(1u << b);
        m.rows[b] &= ~(1u << a);
    } else {
        m.rows[a] |= 1u << b;
        m.rows[b] |= 1u << a;
    }
    if (m.rows[a] != before) ++m.version;
}

bool LayerCollision::Ignored(int a, int b) {
    CheckLayer(a);
    CheckLayer(b);
    return !Collide(a, b);
}

uint32_t LayerCollision::maskOf(int layer) {
    return TheMatrix().rows[layer & 31];
}

uint64_t LayerCollision::version() {
    return TheMatrix().version;
}

}  // namespace engine
