#pragma once
// Colliders: a shape on a GameObject that other colliders touch and rays hit. While active and
// enabled a collider is in its Engine's physics world, posed by its Transform (position, rotation,
// lossy scale) and on its object's layer. Without a Rigidbody on its object it is static; with one
// it is part of that body (see rigidbody.h). A collider that is disabled, deactivated or destroyed
// leaves the world at once and reports nothing more.
//
// The world catches up with Transforms that moved at the start of each frame and before each
// physics step (PhysicsManager::SyncTransforms() does it at once).

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"

namespace engine {

class PhysicsManager;
class Rigidbody;

class Collider : public Component {
  public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // The world box around the shape; empty, at the object's position, while not in the world.
    Bounds bounds() const;
    // The active Rigidbody on this object, if any.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // The shape at a world scale, centred on the body; nothing while there is no shape to make
    // (a mesh collider without vertices).
    virtual std::optional<ShapeDef> MakeShape(const Vec3& scale) const = 0;
    // Centre of the shape in the object's frame, before scaling.
    virtual Vec3 shapeCenter() const { return Vec3(0); }
    // Subclasses call this when a dimension changes.
    void Reshape();

  private:
    friend class PhysicsManager;
    friend class Rigidbody;

    bool inWorld() const { return manager_ != nullptr; }
    BodyType WantedType() const;
    // Where the body goes for a given pose of the object, and back.
    Vec3 BodyPosition(const Vec3& position, const Quat& rotation) const;
    Vec3 ObjectPosition(const Vec3& bodyPosition, const Quat& rotation) const;

    bool isTrigger_ = false;
    bool live_ = false;                  // between OnEnable and OnDisable
    PhysicsManager* manager_ = nullptr;  // set while in the world
    Rigidbody* driver_ = nullptr;        // the live Rigidbody of this object, while in the world
    BodyId body_;
    uint64_t syncedVersion_ = 0;  // the Transform version the body last matched
    Vec3 syncedScale_{1};
    int syncedLayer_ = 0;
    int index_ = -1;  // in the manager's list
};

// A box of `size` around `center`, both in the object's frame.
class BoxCollider final : public Collider {
  public:
    Vec3 center() const { return center_; }
    void setCenter(const Vec3& c);
    Vec3 size() const { return size_; }
    void setSize(const Vec3& s);

  protected:
    std::optional<ShapeDef> MakeShape(const Vec3& scale) const override;
    Vec3 shapeCenter() const override { return center_; }

  private:
    Vec3 center_{0};
    Vec3 size_{1};
};

// Scaled by the largest axis of the object's scale.
class SphereCollider final : public Collider {
  public:
    Vec3 center() const { return center_; }
    void setCenter(const Vec3& c);
    float radius() const { return radius_; }
    void setRadius(float r);

  protected:
    std::optional<ShapeDef> MakeShape(const Vec3& scale) const override;
    Vec3 shapeCenter() const override { return center_; }

  private:
    Vec3 center_{0};
    float radius_ = 0.5f;
};

// `height` end to end along `direction` (0 = x, 1 = y, 2 = z), caps included.
class CapsuleCollider final : public Collider {
  public:
    Vec3 center() const { return center_; }
    void setCenter(const Vec3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);  // throws std::out_of_range outside 0..2

  protected:
    std::optional<ShapeDef> MakeShape(const Vec3& scale) const override;
    Vec3 shapeCenter() const override { return center_; }

  private:
    Vec3 center_{0};
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

// Always convex: the hull of its vertices (in the object's frame), exactly, with no margin grown
// around it. Without vertices it stays out of the world.
class MeshCollider final : public Collider {
  public:
    bool convex() const { return true; }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vec3> vertices);

  protected:
    std::optional<ShapeDef> MakeShape(const Vec3& scale) const override;

  private:
    std::vector<Vec3> vertices_;
};

}  // namespace engine
