#pragma once
// The one error type for unreadable data: a missing or malformed asset, or a field with a bad
// value. Its message names the file (and where known the line, column or field), so the program
// can print it as is and exit.

#include <stdexcept>

namespace engine {

class AssetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
