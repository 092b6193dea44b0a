#pragma once
// The one error type for unreadable data: a missing or malformed asset, or a field with a bad
// value. Its message names the file (and where known the line, column or field), so the program
// can print it as is and exit.

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Messages quote what they found, and hostile data can be megabytes of it, or hold line breaks:
// the result is one line of at most `limit` bytes of valid UTF-8, cut at a character boundary,
// control characters and bytes that are not UTF-8 shown as \xNN.
std::string ClipMessage(std::string_view message, size_t limit = 400);

class AssetError : public std::runtime_error {
  public:
    explicit AssetError(std::string_view message) : std::runtime_error(ClipMessage(message)) {}
};

// The asset file is not there at all (as against there and unreadable, or not a file).
class MissingAssetError : public AssetError {
  public:
    using AssetError::AssetError;
};

}  // namespace engine
