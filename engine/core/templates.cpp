/*
 * Keeps named builders in a table owned by the current Engine and runs one to make an object tree.
 * Both Instantiate forms go through Build, which creates the root, sets its pose and then calls
 * the builder on it. A name must be registered before Instantiate or Pose is called; otherwise
 * Lookup throws.
 */
#include "engine/core/templates.h"

#include <map>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
struct Entry {
    Templates::Builder build;
    TemplatePose pose;
};
struct Registry final : Service {
    std::map<std::string, Entry, std::less<>> table;
};
std::map<std::string, Entry, std::less<>>& registry() {
    return Engine::current().service<Registry>().table;
}
const Entry& Lookup(std::string_view name) {
    auto it = registry().find(name);
    if (it == registry().end()) throw std::invalid_argument("no template named '" + std::string(name) + "'");
    return it->second;
}

// Builds a template under construction, so that its components wake together at the end.
GameObject& Build(std::string_view name, Transform* parent, const Vec3* position, const Quat* rotation) {
    // A std::map keeps its entries in place, so this reference holds even if the builder registers
    // further names.
    const Entry& entry = Lookup(name);
    Engine& engine = Engine::current();
    engine.BeginConstruction();
    GameObject* root = nullptr;
    try {
        root = &GameObject::Create(std::string(name), parent);
        Transform& t = root->transform();
        t.setLocalScale(entry.pose.scale);
        // A given position and rotation are in world space, even under a parent; the template's
        // own pose is local.
        if (position) {
            t.SetPositionAndRotation(*position, *rotation);
        } else {
            t.setLocalPosition(entry.pose.position);
            t.setLocalRotation(entry.pose.rotation);
        }
        entry.build(*root);
    } catch (...) {
        // root is still null if creating it threw, and then there is nothing to destroy.
        if (root) DestroyImmediate(*root);
        engine.EndConstruction();
        throw;
    }
    engine.EndConstruction();
    return *root;
}
}  // namespace

void Templates::Register(std::string name, Builder build, TemplatePose pose) {
    registry()[std::move(name)] = Entry{std::move(build), pose};
}

bool Templates::Has(std::string_view name) {
    return registry().contains(name);
}

std::vector<std::string> Templates::Names(std::string_view prefix) {
    std::vector<std::string> names;
    // Keys are sorted, so matches sit together: prefix "a/" over "a/x", "a/y" and "b" starts at
    // "a/x" and stops at "b".
    for (auto it = registry().lower_bound(prefix); it != registry().end() && it->first.starts_with(prefix);
         ++it)
        names.push_back(it->first);
    return names;
}

const TemplatePose& Templates::Pose(std::string_view name) {
    return Lookup(name).pose;
}

GameObject& Instantiate(std::string_view templateName, Transform* parent) {
    return Build(templateName, parent, nullptr, nullptr);
}

GameObject& Instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    return Build(templateName, parent, &position, &rotation);
}

}  // namespace engine
