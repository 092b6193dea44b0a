/*
 * Keeps the loaded scenes with the objects they own, and carries out loading and unloading. A load
 * runs the builder registered under its name with the new scene as creation target; asynchronous
 * requests wait in a queue that EndOfFrame works through. Freed objects leave null slots until
 * Compact closes them, so the index stored in each remaining object stays right in between. The
 * static functions act on the current Engine's manager and so need an Engine.
 */
#include "engine/core/scene.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
SceneManager& manager() {
    return Engine::current().scenes();
}
}  // namespace

// Skips the holes left by Release. The result is a separate list, so Unload and DestroyAll can
// free objects while walking it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o && !o->transform().parent()) roots.push_back(o.get());
    return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    // This is the slot the next line fills; Release uses it to find the object without a search.
    object->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

// Hands ownership to the caller. The stored index must lead back to this very object, which
// catches one that belongs to another scene.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    // Leaves a hole, closed at the end of the frame, so that freeing many objects stays linear.
    if (object.sceneIndex_ >= objects_.size() || objects_[object.sceneIndex_].get() != &object)
        throw std::logic_error("object '" + object.name() + "' is not in scene '" + name_ + "'");
    holes_ = true;
    return std::move(objects_[object.sceneIndex_]);
}

void Scene::Compact() {
    if (!holes_) return;
    holes_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
    // Survivors keep their order but shift down: with slots A, null, C, the last moves from 2 to
    // 1, so the indices are written anew.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
}

SceneManager::SceneManager() {
    // The persistent scene has to come first, because sceneCount and GetSceneAt leave out slot 0
    // by position.
    scenes_.push_back(std::unique_ptr<Scene>(new Scene("DontDestroyOnLoad")));
    persistent_ = scenes_.back().get();
    scenes_.push_back(std::unique_ptr<Scene>(new Scene("Untitled")));
    active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder build) {
    // Registering a name again replaces its builder.
    manager().builders_[std::move(name)] = std::move(build);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return manager().builders_.contains(name);
}

Scene& SceneManager::creationTarget() {
    return building_ ? *building_ : *active_;
}

Scene& SceneManager::Build(std::string_view name, LoadSceneMode mode) {
    auto it = builders_.find(name);
    // Checked before anything is unloaded, so an unknown name leaves the loaded scenes as they
    // were.
    if (it == builders_.end()) throw std::invalid_argument("no scene named '" + std::string(name) + "'");
    // Unloading the active scene leaves an empty stand-in active, so that the unloaded objects'
    // OnDestroy always has a scene; the new scene takes its place once built.
    std::vector<Scene*> standIns;
    if (mode == LoadSceneMode::Single) {
        // Copied out first, since Unload erases from scenes_ and would invalidate a loop over it.
        std::vector<Scene*> others;
        for (const auto& s : scenes_)
            if (s.get() != persistent_) others.push_back(s.get());
        for (Scene* s : others) Unload(*s);
        for (const auto& s : scenes_)
            if (s.get() != persistent_) standIns.push_back(s.get());
    }
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::string(name))));
    Scene& scene = *scenes_.back();
    // Kept so that when a builder additively loads another scene, the outer one becomes the target
    // again afterwards.
    Scene* previousTarget = building_;
    building_ = &scene;
    Engine& engine = Engine::current();
    engine.BeginConstruction();
    try {
        it->second(scene);
    } catch (...) {
        // A throwing builder must not leave building_ pointing at its scene or BeginConstruction
        // without its matching end.
        building_ = previousTarget;
        engine.EndConstruction();
        throw;
    }
    building_ = previousTarget;
    if (mode == LoadSceneMode::Single || active_ == nullptr) active_ = &scene;
    for (Scene* standIn : standIns)
        if (standIn != active_ && standIn->objects().empty())
            std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == standIn; });
    engine.EndConstruction();
    return scene;
}

void SceneManager::Unload(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (!root->destroying()) root->MarkDestroyingTree();
        root->DestroyNow();
    }
    scene.loaded_ = false;
    // Noted before the erase below frees the scene and leaves the reference dangling.
    const bool wasActive = active_ == &scene;
    std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (wasActive) {
        active_ = nullptr;
        // There is no break, so the last scene in load order becomes active.
        for (const auto& s : scenes_)
            if (s.get() != persistent_) active_ = s.get();
        if (!active_) {
            scenes_.push_back(std::unique_ptr<Scene>(new Scene("Untitled")));
            active_ = scenes_.back().get();
        }
    }
}

Scene& SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    return manager().Build(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    // An unknown name fails here, at the caller, rather than later in EndOfFrame.
    if (!IsRegistered(name)) throw std::invalid_argument("no scene named '" + std::string(name) + "'");
    auto op = std::make_shared<AsyncOperation>();
    manager().pending_.push_back({std::string(name), mode, op, false});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    if (!GetSceneByName(name))
        throw std::invalid_argument("no loaded scene named '" + std::string(name) + "'");
    auto op = std::make_shared<AsyncOperation>();
    // The mode goes unused for an unload. The scene is looked up again by name when the request
    // runs, as it may be gone by then.
    manager().pending_.push_back({std::string(name), LoadSceneMode::Additive, op, true});
    return op;
}

void SceneManager::CompactScenes() {
    for (const auto& s : scenes_) s->Compact();
}

void SceneManager::EndOfFrame() {
    // A load reaches 0.9 at the end of the frame it was asked in (its data is "read"), and is
    // built at the end of a later frame once activation is allowed.
    std::vector<Pending> work;
    // Requests made while this list is worked through, say by a builder, land in the emptied
    // pending_ and wait for the next call.
    work.swap(pending_);
    for (Pending& p : work) {
        if (p.unload) {
            // A scene that is already gone counts as unloaded, and the operation still completes.
            if (Scene* s = GetSceneByName(p.name)) Unload(*s);
            p.op->progress_ = 1;
            p.op->done_ = true;
        } else if (p.op->progress_ < 0.9f) {
            // A load asked for during frame 5 goes from 0 to 0.9 at the end of frame 5 and is
            // built at the end of frame 6 at the earliest.
            p.op->progress_ = 0.9f;
            pending_.push_back(std::move(p));
        } else if (p.op->allowSceneActivation) {
            Build(p.name, p.mode);
            p.op->progress_ = 1;
            p.op->done_ = true;
        } else {
            pending_.push_back(std::move(p));
        }
    }
}

// Works from the back, so the persistent scene at the front goes last. Operations dropped with the
// queue never become done, and active() must not be called afterwards.
void SceneManager::DestroyAll() {
    pending_.clear();
    while (!scenes_.empty()) {
        Scene& last = *scenes_.back();
        for (GameObject* root : last.GetRootGameObjects()) {
            if (!root->destroying()) root->MarkDestroyingTree();
            root->DestroyNow();
        }
        scenes_.pop_back();
    }
    active_ = persistent_ = nullptr;
}

// Never returns the persistent scene; of several scenes with one name, the first in load order is
// found.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& s : manager().scenes_)
        if (s->name() == name && s.get() != manager().persistent_) return s.get();
    return nullptr;
}

Scene& SceneManager::GetActiveScene() {
    return *manager().active_;
}

void SceneManager::SetActiveScene(Scene& scene) {
    manager().active_ = &scene;
}

int SceneManager::sceneCount() {
    return static_cast<int>(manager().scenes_.size()) - 1;
}

Scene& SceneManager::GetSceneAt(int index) {
    auto& list = manager().scenes_;
    // With the persistent scene, A and B in the list, index 1 gives B, and index 2 is refused
    // because 2 + 1 >= 3.
    if (index < 0 || index + 1 >= static_cast<int>(list.size()))
        throw std::out_of_range("scene index " + std::to_string(index) + " out of range");
    return *list[static_cast<size_t>(index) + 1];
}

}  // namespace engine
