/*
 * Keeps a table of live objects that turns ids back into pointers. Construction fills a slot,
 * reusing a freed one before growing the table. Destruction bumps the slot's generation, so ids
 * handed out earlier stop matching.
 */
#include "engine/core/object.h"

#include <stdexcept>
#include <vector>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// Registry of live objects. Freed slots are reused with a bumped generation.
std::vector<Slot> slots;
std::vector<uint32_t> freeSlots;
size_t live = 0;
}  // namespace

Object::Object() {
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = this;
    id_ = {index, slots[index].generation};
    ++live;
}

Object::~Object() {
    Slot& slot = slots[id_.index];
    slot.object = nullptr;
    // An id {3, 1} stops resolving once slot 3 moves to generation 2, even after a new object
    // moves in.
    ++slot.generation;
    freeSlots.push_back(id_.index);
    --live;
}

Object* Object::Resolve(ObjectId id) {
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::liveCount() {
    return live;
}

void ThrowDeadRef() {
    throw std::logic_error("dereferenced a Ref to an object that no longer exists");
}

}  // namespace engine
