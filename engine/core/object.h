#pragma once
// Every engine object (game objects and their components) has an id: a slot index plus a
// generation. A Ref<T> holds the id and is the only safe way to keep hold of an object across
// frames: it tests false once the object has been destroyed, and the slot's next tenant gets a
// new generation, so a stale Ref can never reach it.

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class Object;
void Destroy(Object& object);
void DestroyImmediate(Object& object);

struct ObjectId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // True once Destroy was called; the object is freed at the end of the frame.
    bool destroying() const { return destroying_; }

    // The object behind an id, or null when it no longer exists.
    static Object* Resolve(ObjectId id);
    static size_t liveCount();

  private:
    friend class GameObject;
    friend class Engine;
    friend void Destroy(Object&);
    friend void DestroyImmediate(Object&);
    void markDestroying() { destroying_ = true; }

    ObjectId id_;
    bool destroying_ = false;
};

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) id_ = static_cast<const Object*>(object)->id();
    }
    Ref(T& object) : Ref(&object) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // Null when the object was destroyed (or never set).
    T* get() const { return (ptr_ && Object::Resolve(id_) == ptr_) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const;
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

  private:
    ObjectId id_;
    T* ptr_ = nullptr;
};

// Dereferencing a dead Ref is a programming error, reported like any engine misuse.
[[noreturn]] void ThrowDeadRef();

template <typename T>
T* Ref<T>::operator->() const {
    T* p = get();
    if (!p) ThrowDeadRef();
    return p;
}

}  // namespace engine
