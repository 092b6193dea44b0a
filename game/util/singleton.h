#pragma once
// Base of the single-instance scene managers. Instance() finds the one active T on first use,
// removes extra copies with a warning, and hands out nothing once the application is quitting.
// A persistent instance survives scene loads, and a later persistent copy removes itself.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game {

// The part shared by every Singleton<T>.
class SingletonBase : public engine::Component {
  public:
    // Set by the first quit step of any single-instance object; stays set while its Engine runs.
    static bool Quitting() { return Flag().quitting; }

    void OnApplicationQuit() final { Flag().quitting = true; }

  private:
    struct QuitFlag final : engine::Service {
        bool quitting = false;
    };
    static QuitFlag& Flag() { return engine::Engine::current().service<QuitFlag>(); }
};

template <typename T>
class Singleton : public SingletonBase {
  public:
    // Set before the object wakes (in its builder): it then survives scene loads, and later
    // persistent copies destroy themselves.
    bool _persistent = false;

    // The single T, or null while quitting or when none is active (each after a log line).
    static T* Instance() {
        if (Quitting()) {
            engine::Log::Warning(
                "[{}<{}>] Instance will not be returned because the application is quitting.", "Singleton",
                TypeName());
            return nullptr;
        }
        if (T* instance = Live()) return instance;
        _instance = FindInstance();
        if (T* instance = Live()) return instance;
        engine::Log::Info(
            "[{}<{}>] An instance is needed in the scene and no existing instances were found, returning "
            "null",
            "Singleton", TypeName());
        return nullptr;
    }

    // The first active T in engine order. With more than one, the others lose their T
    // component at the end of the frame; the first is returned but not stored (callers do).
    static T* FindInstance() {
        const std::vector<T*> found = engine::FindObjectsOfType<T>();
        if (found.empty()) return nullptr;
        if (found.size() == 1) {
            _instance = found.front();
            return found.front();
        }
        engine::Log::Warning(
            "[{}<{}>] There should never be more than one {} of type {} in the scene, but {} were found. The "
            "first "
            "instance found will be used, and all others will be destroyed.",
            "Singleton", TypeName(), "Singleton", TypeName(), found.size());
        for (std::size_t i = 1; i < found.size(); ++i) engine::Destroy(*found[i]);
        return found.front();
    }

    // Derived managers put their wake-up work here.
    virtual void OnAwake() {}

    void Awake() final {
        if (_persistent) {
            if (Live()) {
                // Deferred, yet the copy stops being active at once: freeing it now would pull
                // the object out from under the engine call that is waking it.
                engine::Destroy(gameObject());
                return;
            }
            _instance = FindInstance();
            engine::GameObject::DontDestroyOnLoad(gameObject());
        }
        OnAwake();
    }

  private:
    // An instance being destroyed already counts as gone.
    static T* Live() {
        T* instance = _instance.get();
        return instance && !instance->destroying() ? instance : nullptr;
    }
    static std::string TypeName() { return engine::detail::TypeName(typeid(T)); }

    // Never cleared: a destroyed instance is judged absent and replaced by the next lookup.
    static inline engine::Ref<T> _instance;
};

}  // namespace game
