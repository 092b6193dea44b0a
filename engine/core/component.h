#pragma once
// A component is a piece of behaviour on a GameObject. The engine calls its lifecycle hooks:
// Awake when its object first becomes active in a loaded scene, OnEnable/OnDisable when it starts
// or stops being active and enabled, Start before its first Update, OnDestroy at the end of the
// frame in which it (or its object) was destroyed. A hook that throws is logged with the object's
// name and ends only that hook. Among components, the type's update order places its hooks
// (GameObject::UpdateOrderOf).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/task/task.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Engine;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}

    // Routines started here run until they finish, fail, or this component stops being active
    // and enabled (deactivation or destruction aborts them). The task runs at once up to its
    // first wait.
    Routine StartRoutine(Task<> task, std::string name = {});
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();

    // Delayed calls run on game time, even while the object is inactive, and never after the
    // component is gone. A name lets them be cancelled; a bare name calls a registered method.
    void Invoke(std::string_view method, float delay);
    void Invoke(std::function<void()> call, float delay, std::string name = {});
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

  protected:
    // Makes `method` callable by name through Invoke.
    void RegisterInvokable(std::string name, std::function<void()> method);

  private:
    friend class GameObject;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here to save a hop on every access
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    unsigned hooks_ = 0;   // which of Update / FixedUpdate / LateUpdate the type overrides
    int updateOrder_ = 0;  // the type's kUpdateOrder (see GameObject::UpdateOrderOf)
    // Made on the first registration: most components have none, and a level has thousands.
    std::unique_ptr<std::unordered_map<std::string, std::function<void()>>> invokables_;
};

}  // namespace engine
