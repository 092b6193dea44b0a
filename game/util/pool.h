#pragma once
// A pool of reusable objects generated from one base object. The pool never owns its members:
// Generate() makes them wherever they live (a scene owns scene objects) and DestroyObject()
// ends them, so the pool keeps plain non-owning pointers.

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace game::VelmoraPool {

class IPooleableObject {
  public:
    virtual ~IPooleableObject() = default;
    // A new pool member made from this object.
    virtual IPooleableObject* Generate() = 0;
    // Ends this object for good.
    virtual void DestroyObject() = 0;
};

template <typename T>
class Pool {
  public:
    // Nothing is generated until the pool is asked for an object or resized.
    explicit Pool(T* t) : baseObject(t) {}

    // The oldest released object, or a new one when none is available and createIfNoAvailable
    // is set; null otherwise (and nothing is recorded).
    T* Take(bool createIfNoAvailable = true) {
        T* obj = nullptr;
        if (availableObjects.empty()) {
            if (!createIfNoAvailable) return nullptr;
            obj = GenerateMember();
        } else {
            obj = availableObjects.front();
            availableObjects.pop_front();
        }
        usedObjects.push_back(obj);
        return obj;
    }

    // True for null and for members handed out by this pool; false (and no change) otherwise.
    bool Release(T* m) {
        if (m == nullptr) return true;
        const auto it = std::find(usedObjects.begin(), usedObjects.end(), m);
        if (it == usedObjects.end()) return false;
        availableObjects.push_back(m);
        usedObjects.erase(it);
        return true;
    }

    // Grows the available objects up to `size` in total, or destroys available ones (oldest
    // first) down to it. Used objects are never destroyed, so the pool can stay larger.
    void ResizePool(int size) {
        int current = GetSize();
        if (current < size) {
            while (AvailableObjects() < size - UsedObjects()) availableObjects.push_back(GenerateMember());
            return;
        }
        while (current > size && !availableObjects.empty()) {
            T* oldest = availableObjects.front();
            availableObjects.pop_front();
            oldest->DestroyObject();
            --current;
        }
    }
    void SetSize(int size) { ResizePool(size); }

    int GetSize() const { return AvailableObjects() + UsedObjects(); }
    int AvailableObjects() const { return static_cast<int>(availableObjects.size()); }
    int UsedObjects() const { return static_cast<int>(usedObjects.size()); }
    // The live list, in order of taking.
    std::vector<T*>& GetUsedObjects() { return usedObjects; }

  private:
    T* GenerateMember() {
        IPooleableObject* made = baseObject->Generate();
        if (T* member = dynamic_cast<T*>(made)) return member;
        // Do not leave a stray object behind before reporting the bad cast.
        if (made) made->DestroyObject();
        throw std::logic_error(std::string("VelmoraPool::Pool: Generate() did not make a ") +
                               typeid(T).name());
    }

    std::deque<T*> availableObjects;  // oldest released first
    std::vector<T*> usedObjects;
    T* baseObject;  // generates members; never handed out itself
};

}  // namespace game::VelmoraPool
