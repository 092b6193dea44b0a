#pragma once
// A GameObject is a named node in a scene: a Transform, a list of components, a tag, a layer and
// an active flag. Its scene owns it; everyone else holds a Ref.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

class Scene;
class Transform;

inline constexpr unsigned kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4;

class GameObject final : public Object {
  public:
    // Creates an empty, active object under `parent`, or at the root of the active scene.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroying(); }
    // Asks for the memory activeInHierarchy() and layer() read, for a system about to test many
    // objects in turn (the renderer's gather), so their cache misses overlap.
    void PrefetchActivity() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&activeInHierarchy_);
    }

    // Outside a scene or template build the component wakes at once; one whose Awake frees its
    // own object leaves the returned reference dangling, so such components are built in scenes.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), HooksOf<T>(), UpdateOrderOf<T>());
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying()) found.push_back(t);
        return found;
    }
    // Depth first, this object first, children in sibling order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // First active object with this name / tag, in creation order across loaded scenes.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Keeps the object's root alive across scene loads and unloads.
    static void DontDestroyOnLoad(GameObject& object);

  private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend void Destroy(Object&);
    friend void DestroyImmediate(Object&);

    GameObject(std::string name, Scene& scene);
    // The frame loop only walks the components whose type has the hook.
    template <typename T>
    static constexpr unsigned HooksOf() {
        using Hook = void (Component::*)();
        return (std::is_same_v<decltype(&T::Update), Hook> ? 0u : kUpdateHook) |
               (std::is_same_v<decltype(&T::FixedUpdate), Hook> ? 0u : kFixedUpdateHook) |
               (std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0u : kLateUpdateHook);
    }
    // Where the type's components run among everyone's: their wake at the end of a build, Start,
    // Update, FixedUpdate and LateUpdate, lower orders first, equal ones in creation order. A type
    // says so with `static constexpr int kUpdateOrder`, next to the reason; one that says nothing
    // runs at 0, and a subclass where its base does.
    template <typename T>
    static constexpr int UpdateOrderOf() {
        if constexpr (requires { T::kUpdateOrder; })
            return T::kUpdateOrder;
        else
            return 0;
    }
    void Attach(std::unique_ptr<Component> component, unsigned hooks, int updateOrder);
    void RemoveComponent(Component& component);
    // Recomputes activeInHierarchy below this object and runs the enable/disable hooks.
    void RefreshActivation(bool parentActive);
    void MarkDestroyingTree();
    // Runs OnDestroy below and on this object (children first) and frees the whole tree.
    void DestroyNow();
    void MoveToScene(Scene& scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Scene* scene_;
    size_t sceneIndex_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/transform.h"

namespace engine {

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (T* t = transform_->GetChild(i).gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    for (T* t : GetComponents<T>()) found.push_back(t);
    for (int i = 0; i < transform_->childCount(); ++i)
        for (T* t : transform_->GetChild(i).gameObject().GetComponentsInChildren<T>(includeInactive))
            found.push_back(t);
    return found;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine

#include "engine/core/engine_inl.h"
