#pragma once
// Templates are named builders of object trees, registered with the current Engine (the
// catalogue); Instantiate makes a fresh copy in the active scene. A template's root carries its own local pose, which
// Instantiate(name, parent) keeps relative to the parent.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Transform;

struct TemplatePose {
    Vec3 position{0, 0, 0};
    Quat rotation = kIdentity;
    Vec3 scale{1, 1, 1};
};

class Templates {
  public:
    using Builder = std::function<void(GameObject& root)>;
    static void Register(std::string name, Builder build, TemplatePose pose = {});
    static bool Has(std::string_view name);
    // The registered names that begin with `prefix` ("Characters/" lists a folder), sorted.
    static std::vector<std::string> Names(std::string_view prefix = {});
    static const TemplatePose& Pose(std::string_view name);
};

GameObject& Instantiate(std::string_view templateName, Transform* parent = nullptr);
GameObject& Instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
