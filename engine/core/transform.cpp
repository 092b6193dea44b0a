/*
 * Places objects in a tree by local position, rotation and scale, and works out world values from
 * them. Setters change the local values and mark the node and its subtree dirty;
 * localToWorldMatrix rebuilds a dirty matrix when it is next read, cleaning the parents first.
 * World setters convert into the parent's space and then go through the local ones. SetParent
 * relinks the tree and passes the scene and active state on to the game object.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
uint64_t versionCounter = 0;
}

void Transform::MarkDirty() {
    // Numbers come from one counter shared by all transforms, and a node that is already dirty
    // still gets a new one.
    version_ = ++versionCounter;
    if (dirty_) return;  // everything below a dirty node is dirty already
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

uint64_t Transform::version() const {
    return version_;
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1), localScale_);
        // Reading the parent's matrix cleans it too, so a clean node has no dirty parent; the
        // early return in MarkDirty depends on this.
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    return Vec3(localToWorldMatrix()[3]);
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quat& q) {
    // Under a parent turned 90 degrees about Y, a world turn of 120 about Y is stored as 30.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    setRotation(q);
    setPosition(p);
}

// Multiplies axis by axis and ignores rotation, so it is an approximation when a turned child sits
// under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const Mat4& m = localToWorldMatrix();
    if (glm::determinant(glm::mat3(m)) != 0) return Vec3(glm::inverse(m) * glm::vec4(world, 1));
    // A scale of 0 somewhere above (a shrunk object) has no inverse: undo each level in turn and
    // leave a collapsed axis at 0, rather than filling positions with NaN.
    const Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    // Undoes the move, then the turn, then the scale: with no turn, x 10 at local position 2 and
    // scale 4 becomes 2.
    const Vec3 unrotated = glm::inverse(localRotation_) * (p - localPosition_);
    auto divide = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {divide(unrotated.x, localScale_.x), divide(unrotated.y, localScale_.y),
            divide(unrotated.z, localScale_.z)};
}

void Transform::Translate(const Vec3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * Euler(eulerDegrees));
    else
        setRotation(Euler(eulerDegrees) * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 dir = target - position();
    if (glm::length(dir) > 1e-6f) setRotation(LookRotation(dir, worldUp));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so parenting an object to itself is refused too, before
    // anything has changed.
    for (const Transform* p = parent; p; p = p->parent_)
        if (p == this) throw std::invalid_argument("cannot parent '" + name() + "' under its own child");
    // Read before the links change, since these values depend on the old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (worldPositionStays) {
        const Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1);
        // World scale 6 under a parent scaled 2 gives local 3; a parent axis of 0 gives 0 instead
        // of a division by zero.
        localScale_ = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
        localRotation_ = parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRot) : worldRot;
        localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    }
    dirty_ = false;  // so that MarkDirty reaches the children too
    MarkDirty();
    GameObject& self = gameObject();
    if (parent) self.MoveToScene(parent->gameObject().scene());
    self.RefreshActivation(parent ? parent->gameObject().activeInHierarchy_ : true);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("child index " + std::to_string(index) + " out of range on '" + name() + "'");
    return *children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    // "Arm/Hand" takes the first child named "Arm", then looks for "Hand" under that one alone,
    // without trying a second "Arm". An empty path gives null.
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : node->children_)
            if (child->name() == part) {
                next = child;
                break;
            }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node == this ? nullptr : node);
}

// An object counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The limit is the size without this object: with A, B, C, moving A to 1 gives B, A, C, and an
    // index of 2 or more puts it last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace engine
