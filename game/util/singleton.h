#pragma once
// Base of the single-instance scene objects. `Instance` finds the one active object of type T on
// first use (and again whenever the one it found is gone), removes duplicates with a warning, and
// hands out nothing once the application is quitting. Derived classes run their creation work in
// OnAwake, never in Awake.

#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game {

// The non-generic part shared by every Singleton<T>.
class SingletonBase : public engine::Component {
  public:
    // True from the first quit step of any single-instance object on; never reset by the game.
    static inline bool Quitting = false;

    void OnApplicationQuit() override { Quitting = true; }
};

template <typename T>
class Singleton : public SingletonBase {
  public:
    // When set (an editor setting), the object survives scene loads and later duplicates destroy
    // their own object at creation.
    bool _persistent = false;

    static T* Instance() {
        if (Quitting) {
            engine::Log::Warning(
                "[{}<{}>] Instance will not be returned because the application is quitting.", "Singleton",
                Name());
            return nullptr;
        }
        if (T* alive = Alive()) return alive;
        _instance = FindInstance();
        if (T* found = Alive()) return found;
        engine::Log::Info(
            "[{}<{}>] An instance is needed in the scene and no existing instances were found, returning "
            "null",
            "Singleton", Name());
        return nullptr;
    }

    static T* FindInstance() {
        std::vector<T*> found = engine::FindObjectsOfType<T>();
        if (found.empty()) return nullptr;
        if (found.size() == 1) {
            _instance = found[0];
            return found[0];
        }
        engine::Log::Warning(
            "[{}<{}>] There should never be more than one {} of type {} in the scene, but {} were found. The "
            "first instance found will be used, and all others will be destroyed.",
            "Singleton", Name(), "Singleton", Name(), found.size());
        for (size_t i = 1; i < found.size(); ++i) engine::Destroy(static_cast<engine::Object&>(*found[i]));
        return found[0];
    }

    void Awake() final {
        if (_persistent) {
            if (T* first = Alive(); first && static_cast<SingletonBase*>(first) != this) {
                // Deferred, not immediate: the engine is still inside this object's wake. The
                // object stops being active at once, so nothing else of it runs.
                engine::Destroy(gameObject());
                return;
            }
            _instance = FindInstance();
            engine::GameObject::DontDestroyOnLoad(gameObject());
        }
        OnAwake();
    }

  protected:
    virtual void OnAwake() {}

  private:
    // Liveness: an instance whose object was destroyed counts as absent.
    static T* Alive() {
        T* t = _instance.get();
        return t && !t->destroying() ? t : nullptr;
    }
    static std::string Name() { return engine::detail::TypeName(typeid(T)); }

    static inline engine::Ref<T> _instance;
};

}  // namespace game
