#pragma once
// Entries carved from the raw pages of a damaged store file, for what SQLite itself can no
// longer reach: a page whose header byte is overwritten loses every entry on it to SQLite, while
// its cells still lie intact. Only pages laid out as the store's own (leaf pages of a key-ordered
// table) are read, pages on the file's free list never, and every cell must decode to a key, a
// known value type and a value of that type, or it is left out.

#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/key_value_store.h"

namespace engine {

std::map<std::string, KeyValueStore::Value, std::less<>> CarveEntries(const std::filesystem::path& file);

}  // namespace engine
