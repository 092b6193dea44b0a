#pragma once
// Where a KeyValueStore keeps its entries: SQLite on the desktop
// (desktop/sqlite_key_value_storage.cpp), the browser's localStorage in a browser
// (web/web_key_value_storage.cpp). Each build links one.
// The store's promises (writes that wait and retry, the outage's log lines) live in the store; a
// storage only reads and writes single entries, each write landing whole or not at all.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/key_value_store.h"

namespace engine {

class KeyValueStore::Storage {
  public:
    using Value = KeyValueStore::Value;
    using All = std::map<std::string, Value, std::less<>>;

    // The storage of `dataDir`, created if need be; throws std::runtime_error naming it when it
    // cannot be opened.
    static std::unique_ptr<Storage> Open(const std::filesystem::path& dataDir);
    virtual ~Storage() = default;

    // What messages name: the file, or the browser's name for the entries.
    virtual const std::filesystem::path& path() const = 0;
    // Why no write can land from the start (a place that cannot be written), or empty. Reads then
    // give what could still be read there, and every write tries the place again.
    virtual const std::string& openFailure() const {
        static const std::string none;
        return none;
    }
    // Reads throw std::runtime_error naming path() when the storage cannot be read at all.
    virtual std::optional<Value> Read(std::string_view key) const = 0;
    virtual All ReadAll() const = 0;
    // Writes `value` (nothing: deletes the key); the reason it did not land, or empty.
    virtual std::string Write(std::string_view key, const std::optional<Value>& value) = 0;
    virtual std::string DeleteAll() = 0;
    // Moves what is already durable to its final place (SQLite's log into the main file); the
    // reason it could not, or empty.
    virtual std::string Fold() { return {}; }
    // False during an outage: a write that would wait for a lock fails at once instead, since
    // what it carries waits in memory anyway.
    virtual void SetPatient(bool patient) { (void)patient; }
};

}  // namespace engine
