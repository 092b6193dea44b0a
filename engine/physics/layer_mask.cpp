#include "engine/physics/layer_mask.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/physics/physics_manager.h"

namespace engine {

namespace {
constexpr int kFirstFreeLayer = 6;

struct LayerNames final : Service {
    std::array<std::string, LayerMask::kLayerCount> names = {
        "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI",
    };
};

std::array<std::string, LayerMask::kLayerCount>& Names() {
    return Engine::current().service<LayerNames>().names;
}

void CheckLayer(int layer) {
    if (layer < 0 || layer >= LayerMask::kLayerCount)
        throw std::out_of_range(fmt::format("physics layer {} is outside 0..31", layer));
}

LayerCollisionMatrix& Matrix() {
    return Engine::current().service<PhysicsManager>().world().layerCollision();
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
    if (rows_[a] != before) ++version_;
}

bool LayerCollisionMatrix::Ignored(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return !Collide(a, b);
}

void LayerCollision::SetIgnore(int a, int b, bool ignore) {
    Matrix().SetIgnore(a, b, ignore);
}

bool LayerCollision::Ignored(int a, int b) {
    return Matrix().Ignored(a, b);
}

bool LayerCollision::Collide(int a, int b) {
    return Matrix().Collide(a, b);
}

}  // namespace engine
