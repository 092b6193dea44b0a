/*
 * Turns a registered template name into a new object tree. Both Instantiate overloads go through
 * Build, which finds the entry in the current engine's catalogue, creates and poses the root, then
 * hands it to the stored builder, all inside one BeginConstruction/EndConstruction pair.
 */
#include "engine/core/templates.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
// Builds a template under construction, so that its components wake together at the end.
GameObject& Build(std::string_view name, Transform* parent, const Vec3* position, const Quat* rotation) {
    Engine& engine = Engine::current();
    // Looked up before construction begins, so an unknown name throws with nothing to undo.
    const Templates::Entry& entry = engine.service<Templates>().Lookup(name);
    engine.BeginConstruction();
    GameObject* root = nullptr;
    try {
        root = &GameObject::Create(std::string(name), parent);
        Transform& t = root->transform();
        t.setLocalScale(entry.pose.scale);
        // Position and rotation come both or not at all, so one test covers the two. The
        // template's scale applies either way.
        if (position) {
            t.SetPositionAndRotation(*position, *rotation);
        } else {
            t.setLocalPosition(entry.pose.position);
            t.setLocalRotation(entry.pose.rotation);
        }
        entry.build(*root);
    } catch (...) {
        // The root is null if Create itself threw. A half-built tree is destroyed before
        // construction ends, ahead of the common wake-up.
        if (root) DestroyImmediate(*root);
        engine.EndConstruction();
        throw;
    }
    engine.EndConstruction();
    return *root;
}
}  // namespace

const Templates::Entry& Templates::Lookup(std::string_view name) const {
    auto it = table_.find(name);
    if (it == table_.end()) throw std::invalid_argument("no template named '" + std::string(name) + "'");
    return it->second;
}

void Templates::Register(std::string name, Builder build, TemplatePose pose) {
    // Registering a name again replaces its entry.
    table_[std::move(name)] = Entry{std::move(build), pose};
}

bool Templates::Has(std::string_view name) const {
    return table_.contains(name);
}

std::vector<std::string> Templates::Names(std::string_view prefix) const {
    std::vector<std::string> names;
    // Sorted keys that share a prefix are adjacent, so the walk stops at the first mismatch; an
    // empty prefix lists every name.
    for (auto it = table_.lower_bound(prefix); it != table_.end() && it->first.starts_with(prefix); ++it)
        names.push_back(it->first);
    return names;
}

GameObject& Instantiate(std::string_view templateName, Transform* parent) {
    return Build(templateName, parent, nullptr, nullptr);
}

GameObject& Instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    return Build(templateName, parent, &position, &rotation);
}

}  // namespace engine
