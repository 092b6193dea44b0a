#pragma once
// Position, rotation and scale of a GameObject, relative to its parent. World values are derived
// on demand and cached until something above changes.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Transform final : public Component {
  public:
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(Euler(degrees)); }

    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return EulerAngles(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(Euler(degrees)); }
    // World scale, ignoring any skew from rotated, non-uniformly scaled parents.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    enum class Space { Self, World };
    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void LookAt(const Vec3& target, const Vec3& worldUp = kUp);
    void LookAt(const Transform& target, const Vec3& worldUp = kUp) { LookAt(target.position(), worldUp); }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // The same for reading the world matrix.
    void PrefetchWorldMatrix() const {
        __builtin_prefetch(&dirty_);
        __builtin_prefetch(&localToWorld_);
    }

    // Bumped on every change to this transform or any ancestor; lets others skip unchanged poses.
    uint64_t version() const;

    // Asks for the memory a local pose write touches, so that a system about to pose many
    // transforms can overlap their cache misses with other work.
    void PrefetchLocalPose() const {
        __builtin_prefetch(&dirty_, 1);
        __builtin_prefetch(&children_, 1);
    }

  private:
    friend class GameObject;
    void MarkDirty();
    void DetachFromParent();

    // What a pose change writes comes first, together, and the cached matrix last.
    mutable bool dirty_ = true;
    uint64_t version_ = 0;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_ = kIdentity;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 localToWorld_{1};
};

}  // namespace engine
