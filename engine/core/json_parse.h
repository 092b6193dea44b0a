#pragma once
// JSON text from outside the program (assets, stored records, files named on the command line)
// is parsed here. The library copies, compares, prints and frees values by recursion, one stack
// frame per level of nesting, so a file of 100,000 brackets would overflow the stack: nesting is
// refused as it is read, before any deep value exists. A key given twice in one object is refused
// too, where the library would silently keep the last, and so is a NUL byte anywhere.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/asset_error.h"

namespace engine {

// Far beyond any asset (the deepest nests 5 levels) and far below what the stack takes.
inline constexpr int kMaxJsonDepth = 64;

class JsonError : public std::runtime_error {
  public:
    // `byte`: 1-based offset just past the fault, or 0 when the fault has no single place.
    JsonError(std::string_view reason, size_t byte) : std::runtime_error(ClipMessage(reason)), byte_(byte) {}
    size_t byte() const { return byte_; }

  private:
    size_t byte_;
};

// Throws JsonError with a short reason in plain words (no library prefix).
nlohmann::json ParseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace engine
