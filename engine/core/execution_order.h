#pragma once
// Update order is data: each component type may be given a priority (lower runs first); types
// without one run at 0, and equal priorities run in creation order. Set these once at start-up,
// in one place, before the components are created.

#include <typeindex>

namespace engine {

class ExecutionOrder {
  public:
    template <typename T>
    static void Set(int order) {
        Set(std::type_index(typeid(T)), order);
    }
    static void Set(std::type_index type, int order);
    static int Of(std::type_index type);
};

}  // namespace engine
