/*
 * Builds scene objects, switches them on and off, and takes them apart. The scene owns every
 * object, parents and children alike, while the Transform links form the tree that activation,
 * destruction and scene moves walk recursively. Components are owned by their object, but their
 * hooks run through the Engine. Destruction has two stages: marking the tree runs OnDisable and
 * frees nothing, and DestroyNow later runs OnDestroy and releases the memory.
 */
#include "engine/core/game_object.h"

#include <stdexcept>

#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {
    components_.reserve(4);
}

GameObject::~GameObject() {
    // Newest component first; the Transform (the first) goes last.
    while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::current();
    Scene& scene = parent ? parent->gameObject().scene() : engine.scenes().creationTarget();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject& object = *owned;
    scene.Adopt(std::move(owned));
    // The Transform must be attached before anything else, because Attach takes the first
    // component for it through an unchecked cast. Its hook mask of 0 keeps it out of the update
    // lists.
    object.Attach(std::make_unique<Transform>(), 0, 0);
    if (parent) {
        object.transform_->SetParent(parent, false);
        // Copied directly rather than through RefreshActivation, so no hooks run. Under an
        // inactive parent the object starts with activeSelf true and activeInHierarchy false.
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    return object;
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer must be 0..31, got " + std::to_string(layer));
    layer_ = layer;
}

// The back pointers, hooks and order are filled in before Register and Activate, which read them.
// Outside a build, Activate can run Awake and OnEnable before this returns.
void GameObject::Attach(std::unique_ptr<Component> component, unsigned hooks, int updateOrder) {
    if (destroying())
        throw std::logic_error("cannot add a component to '" + name_ + "': it is being destroyed");
    Component& c = *component;
    c.gameObject_ = this;
    if (!transform_) transform_ = static_cast<Transform*>(&c);  // the first component always is
    c.transform_ = transform_;
    c.hooks_ = hooks;
    c.updateOrder_ = updateOrder;
    components_.push_back(std::move(component));
    Engine& engine = Engine::current();
    engine.Register(c);
    engine.Activate(c);
}

void GameObject::RemoveComponent(Component& component) {
    std::erase_if(components_, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

// Under an inactive parent only activeSelf_ changes; hooks wait until the parent becomes active.
void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    const Transform* parent = transform_->parent();
    RefreshActivation(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::RefreshActivation(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk here, since nothing below depends on anything else from
    // above.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine& engine = Engine::current();
    // Hooks may add or remove components or children: walk ids, not live containers.
    std::vector<ObjectId> ids;
    for (const auto& c : components_) ids.push_back(c->id());
    for (ObjectId id : ids) {
        auto* c = static_cast<Component*>(Object::Resolve(id));
        if (!c) continue;
        if (now)
            engine.Activate(*c);
        else
            engine.Deactivate(*c);
    }
    std::vector<ObjectId> children;
    for (int i = 0; i < transform_->childCount(); ++i)
        children.push_back(transform_->GetChild(i).gameObject().id());
    // Passes the current flag, not `now`: if an OnEnable called SetActive(false) on this object,
    // the children must stay inactive too.
    for (ObjectId id : children)
        if (auto* child = static_cast<GameObject*>(Object::Resolve(id)))
            child->RefreshActivation(activeInHierarchy_);
}

void GameObject::MarkDestroyingTree() {
    markDestroying();
    Engine& engine = Engine::current();
    // By index: OnDisable may add components, and nothing is removed before the end of the frame.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        c.markDestroying();
        engine.Deactivate(c);
    }
    for (int i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i).gameObject().MarkDestroyingTree();
}

void GameObject::DestroyNow() {
    // Ends only because each child detaches itself in its own DestroyNow.
    while (transform_->childCount() > 0)
        transform_->GetChild(transform_->childCount() - 1).gameObject().DestroyNow();
    Engine& engine = Engine::current();
    // A component that never woke gets no OnDestroy.
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component& c = *components_[i]; c.awoken_) engine.Call(c, "OnDestroy", [&] { c.OnDestroy(); });
    // OnDestroy may have added children; they go with their parent.
    while (transform_->childCount() > 0)
        transform_->GetChild(transform_->childCount() - 1).gameObject().DestroyNow();
    transform_->DetachFromParent();
    // Takes ownership from the scene, so the object deletes itself on return; no member may be
    // used after that.
    std::unique_ptr<GameObject> self = scene_->Release(*this);
}

void GameObject::MoveToScene(Scene& scene) {
    if (&scene == scene_) return;
    // Release must come from the old scene, so scene_ changes only afterwards.
    scene.Adopt(scene_->Release(*this));
    scene_ = &scene;
    for (int i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i).gameObject().MoveToScene(scene);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    root.MoveToScene(Engine::current().scenes().persistent());
}

namespace {
// Stops as soon as `f` returns true. Empty slots in a scene's object list are skipped.
template <typename F>
void ForEachActiveObject(F&& f) {
    for (const auto& scene : Engine::current().scenes().loaded())
        for (const auto& object : scene->objects())
            if (object && object->activeInHierarchy() && f(*object)) return;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    // The assignment runs only on a match, and its non-null pointer counts as true, which ends the
    // search.
    ForEachActiveObject([&](GameObject& o) { return o.name() == name && (found = &o); });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachActiveObject([&](GameObject& o) { return o.CompareTag(tag) && (found = &o); });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    ForEachActiveObject([&](GameObject& o) {
        if (o.CompareTag(tag)) found.push_back(&o);
        return false;
    });
    return found;
}

}  // namespace engine
