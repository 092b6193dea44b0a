#pragma once
// How the game reaches its long-lived objects; each class keeps its one way.
//
// | Way                                       | Classes                    | Why                        |
// |-------------------------------------------|----------------------------|----------------------------|
// | `instance`, a public static set by the    | GameManager, GameDirector, | the outer flow: there from |
// | first object that wakes                   | MenuDirector,              | the start-up scene on and  |
// | (StaticInstance<T>)                       | PlayerDirector,            | read on nearly every step, |
// |                                           | SplashDirector,            | so set once rather than    |
// |                                           | DeviceManager              | looked for                 |
// | Instance(), the one active object, found  | LayerManager,              | managers of the game scene |
// | on first use (Singleton<T>)               | TimeController,            | which a reload may bring   |
// |                                           | SpawnedCharacters,         | again: the one to use is   |
// |                                           | CameraManager, MainCamera, | found when first asked     |
// |                                           | ColorManager,              |                            |
// |                                           | InGameJoystickController   |                            |
// | Instance(), an asset loaded by name on    | GameParameters,            | data, not scene objects:   |
// | first use, kept in a private static       | PrefabsManager             | nothing wakes or doubles   |
//
// The two kinds of object reference behave alike. Both read empty once the application is
// quitting (the first quit step of any single object says so). A second object of a class that
// wakes while the first lives is told in one debug line of one form, "[kind<T>] A second T woke
// ...", and then does what its class does: a persistent Singleton, GameManager and PlayerDirector
// destroy their own object; the other static-instance classes stay inert. Copies of a Singleton
// that are not persistent are found by the first Instance(), which removes them with a warning.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game {

// What both kinds of single object share.
class SingleObject : public engine::Component {
  public:
    // Set by the first quit step of any single object; stays set while its Engine runs.
    static bool Quitting() { return Flag().quitting; }

    void OnApplicationQuit() final { Flag().quitting = true; }

  protected:
    enum class Second { DestroysItself, StaysInert };
    // The one line for a second object that woke while the first lives.
    static void ReportSecond(std::string_view kind, const std::string& type, Second second) {
        engine::Log::Debug("[{}<{}>] A second {} woke while the first lives: it {}.", kind, type, type,
                           second == Second::DestroysItself ? "destroys its own object" : "stays inert");
    }

  private:
    struct QuitFlag final : engine::Service {
        bool quitting = false;
    };
    static QuitFlag& Flag() { return engine::Engine::current().service<QuitFlag>(); }
};

// Base of the single-instance scene managers. Instance() finds the one active T on first use,
// removes extra copies with a warning, and hands out nothing once the application is quitting.
// A persistent instance survives scene loads, and a later persistent copy removes itself.
template <typename T>
class Singleton : public SingleObject {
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
                ReportSecond("Singleton", TypeName(), Second::DestroysItself);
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

// The public static `instance` of StaticInstance<T>: the first T that woke, empty once the
// application is quitting or when that object is gone.
template <typename T>
class InstanceRef {
  public:
    T* get() const {
        T* object = ref_.get();
        return object && !object->destroying() && !SingleObject::Quitting() ? object : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    // Throws when empty, as a dead Ref does.
    T* operator->() const {
        T* object = get();
        if (!object) engine::ThrowDeadRef();
        return object;
    }
    T& operator*() const { return *operator->(); }
    InstanceRef& operator=(T* object) {
        ref_ = object;
        return *this;
    }

  private:
    engine::Ref<T> ref_;
};

// Base of the managers reached through a public static `instance`.
template <typename T>
class StaticInstance : public SingleObject {
  public:
    static inline InstanceRef<T> instance;

  protected:
    // For the class's wake step: true when this object became `instance`. False for a second
    // one, which is reported and then does what `second` says.
    bool BecomeInstance(Second second) {
        if (instance) {
            ReportSecond("instance", engine::detail::TypeName(typeid(T)), second);
            if (second == Second::DestroysItself) engine::Destroy(gameObject());
            return false;
        }
        instance = static_cast<T*>(this);
        return true;
    }
};

}  // namespace game
