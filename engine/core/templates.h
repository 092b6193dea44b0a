#pragma once
// Templates are named builders of object trees, registered with an Engine (the catalogue:
// Engine::current().service<Templates>()); Instantiate makes a fresh copy in the active scene. A template's
// root carries its own local pose, which Instantiate(name, parent) keeps relative to the parent.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;
class Transform;

struct TemplatePose {
    Vec3 position{0, 0, 0};
    Quat rotation = kIdentity;
    Vec3 scale{1, 1, 1};
};

class Templates final : public Service {
  public:
    using Builder = std::function<void(GameObject& root)>;
    struct Entry {
        Builder build;
        TemplatePose pose;
    };
    void Register(std::string name, Builder build, TemplatePose pose = {});
    bool Has(std::string_view name) const;
    // The registered names that begin with `prefix` ("Characters/" lists a folder), sorted.
    std::vector<std::string> Names(std::string_view prefix = {}) const;
    const TemplatePose& Pose(std::string_view name) const { return Lookup(name).pose; }
    // Throws std::invalid_argument for a name never registered.
    const Entry& Lookup(std::string_view name) const;

  private:
    std::map<std::string, Entry, std::less<>> table_;
};

GameObject& Instantiate(std::string_view templateName, Transform* parent = nullptr);
GameObject& Instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
