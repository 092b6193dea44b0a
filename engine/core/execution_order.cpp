/*
 * Keeps one process-wide map from component type to priority; setting a type again replaces its
 * number, and unlisted types read as 0.
 */
#include "engine/core/execution_order.h"

#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<std::type_index, int>& table() {
    static std::unordered_map<std::type_index, int> orders;
    return orders;
}
}  // namespace

void ExecutionOrder::Set(std::type_index type, int order) {
    table()[type] = order;
}

int ExecutionOrder::Of(std::type_index type) {
    auto it = table().find(type);
    return it == table().end() ? 0 : it->second;
}

}  // namespace engine
