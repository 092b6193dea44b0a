/*
 * Changes single components of a transform's vectors and offers pose, smoothing and child-lookup
 * helpers built on the transform's own getters and setters. The one-coordinate functions choose an
 * axis (0, 1, 2 for x, y, z) and go through Edit, which takes the getter and setter as member
 * pointers, so the two other components are written back as read. Rectangle overloads for local
 * position forward to the same functions through the rectangle's transform, while anchored x and y
 * use the rectangle's own pair. Nothing is cached between calls.
 */
#include "game/util/transform_extensions.h"

#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/ui/rect_transform.h"

namespace game {
inline namespace TransformExtensions {

namespace {

using engine::Transform;
using engine::Vec3;

// Reads a vector, changes one component, writes it back.
template <typename Get, typename Set, typename Change>
void Edit(Transform& t, Get get, Set set, Change change) {
    Vec3 v = (t.*get)();
    change(v);
    (t.*set)(v);
}

void EditPosition(Transform& t, int axis, float value) {
    Edit(t, &Transform::position, &Transform::setPosition, [&](Vec3& v) { v[axis] = value; });
}
// With add the value is an offset, otherwise a replacement: a component at 2 given 3 becomes 5 or
// 3.
void EditLocalPosition(Transform& t, int axis, float value, bool add) {
    Edit(t, &Transform::localPosition, &Transform::setLocalPosition,
         [&](Vec3& v) { v[axis] = add ? v[axis] + value : value; });
}
// With flip the value is ignored and the sign is reversed, so 1.5 becomes -1.5 and a second flip
// restores it. The Flip functions therefore pass 0 as a placeholder.
void EditLocalScale(Transform& t, int axis, float value, bool flip) {
    Edit(t, &Transform::localScale, &Transform::setLocalScale,
         [&](Vec3& v) { v[axis] = flip ? -v[axis] : value; });
}

}  // namespace

void SetXPosition(Transform& t, float value) {
    EditPosition(t, 0, value);
}
void SetYPosition(Transform& t, float value) {
    EditPosition(t, 1, value);
}
void SetZPosition(Transform& t, float value) {
    EditPosition(t, 2, value);
}
void SetXLocalPosition(Transform& t, float value) {
    EditLocalPosition(t, 0, value, false);
}
void SetYLocalPosition(Transform& t, float value) {
    EditLocalPosition(t, 1, value, false);
}
void SetZLocalPosition(Transform& t, float value) {
    EditLocalPosition(t, 2, value, false);
}
void AddXLocalPosition(Transform& t, float value) {
    EditLocalPosition(t, 0, value, true);
}
void AddYLocalPosition(Transform& t, float value) {
    EditLocalPosition(t, 1, value, true);
}
void AddZLocalPosition(Transform& t, float value) {
    EditLocalPosition(t, 2, value, true);
}
void SetXLocalScale(Transform& t, float value) {
    EditLocalScale(t, 0, value, false);
}
void SetYLocalScale(Transform& t, float value) {
    EditLocalScale(t, 1, value, false);
}
void SetZLocalScale(Transform& t, float value) {
    EditLocalScale(t, 2, value, false);
}
void FlipXScale(Transform& t) {
    EditLocalScale(t, 0, 0, true);
}
void FlipYScale(Transform& t) {
    EditLocalScale(t, 1, 0, true);
}
void FlipZScale(Transform& t) {
    EditLocalScale(t, 2, 0, true);
}

void SetXLocalPosition(engine::ui::RectTransform& rect, float value) {
    SetXLocalPosition(rect.transform(), value);
}
void SetYLocalPosition(engine::ui::RectTransform& rect, float value) {
    SetYLocalPosition(rect.transform(), value);
}
void SetZLocalPosition(engine::ui::RectTransform& rect, float value) {
    SetZLocalPosition(rect.transform(), value);
}
// The setter takes both coordinates at once, so the one not being changed is read back first.
void SetXAnchoredPosition(engine::ui::RectTransform& rect, float value) {
    rect.setAnchoredPosition({value, rect.anchoredPosition().y});
}
void SetYAnchoredPosition(engine::ui::RectTransform& rect, float value) {
    rect.setAnchoredPosition({rect.anchoredPosition().x, value});
}
void SetZAnchoredPosition(engine::ui::RectTransform& rect, float value) {
    SetZLocalPosition(rect, value);
}

// Position is reset in world space but rotation and scale in local space, so under a turned or
// scaled parent the object still shows the parent's rotation and scale.
void ResetTransform(Transform& t) {
    t.setPosition(Vec3(0));
    t.setLocalRotation(engine::kIdentity);
    t.setLocalScale(Vec3(1));
}

void SetPositionAndRotation(Transform& t, const Transform& target) {
    t.SetPositionAndRotation(target.position(), target.rotation());
}

float DistanceTo(const Transform& t, Vec3 point) {
    return glm::distance(t.position(), point);
}

engine::GameObject& AddChild(Transform& t, std::string_view name) {
    engine::GameObject& child = engine::GameObject::Create(std::string(name));
    child.transform().SetParent(&t, true);
    // Must follow SetParent: a local position is measured from the current parent, so zero set
    // earlier would not mean t's origin.
    child.transform().setLocalPosition(Vec3(0));
    return child;
}

// On a miss the whole text becomes the new child's name, even if it was written as a path; no
// chain of children is built.
Transform& GetOrAddChild(Transform& t, std::string_view name) {
    if (Transform* found = t.Find(name)) return *found;
    return AddChild(t, name).transform();
}

// A direct match beats one nested under an earlier sibling. Between two nested matches, the
// subtree of the child with the lower index wins.
Transform* FindChildByRecursion(Transform* aParent, std::string_view aName) {
    if (aParent == nullptr) return nullptr;
    if (Transform* direct = aParent->Find(aName)) return direct;
    for (int i = 0; i < aParent->childCount(); ++i) {
        if (Transform* deeper = FindChildByRecursion(&aParent->GetChild(i), aName)) return deeper;
    }
    return nullptr;
}

// Passing t as its own source works because both interpolated values are computed before the pose
// is written.
void LerpPositionAndRotation(Transform& t, const Transform& target, float delta) {
    LerpPositionAndRotation(t, t, target, delta);
}

void LerpPositionAndRotation(Transform& t, const Transform& source, const Transform& target, float delta) {
    t.SetPositionAndRotation(engine::Lerp(source.position(), target.position(), delta),
                             engine::Slerp(source.rotation(), target.rotation(), delta));
}

// The step starts from the body's own position and rotation, not from those of a transform.
void LerpPositionAndRotation(engine::Rigidbody& body, const Transform& target, float delta) {
    body.MovePosition(engine::Lerp(body.position(), target.position(), delta));
    body.MoveRotation(engine::Slerp(body.rotation(), target.rotation(), delta));
}

void LerpPosition(Transform& t, const Transform& target, float delta) {
    LerpPosition(t, target.position(), delta);
}

// Leaves the rotation alone. Repeated steps slow down as the gap shrinks: from 0 toward 8 with
// delta 0.25 the first gives 2, the next 3.5.
void LerpPosition(Transform& t, Vec3 target, float delta) {
    t.setPosition(engine::Lerp(t.position(), target, delta));
}

}  // namespace TransformExtensions
}  // namespace game
