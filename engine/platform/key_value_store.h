#pragma once
// Persistent typed key -> value store (the player's profile, debug overrides). One SQLite file,
// prefs.sqlite3, in the data directory; in a browser, the page's localStorage. Every write commits
// on its own, so a crash at any moment leaves each key with its old or its new value, never a torn
// one.
//
// Values are typed: reading a key stored with another type gives the default, the way a missing
// key does.
//
// A write the store cannot take (a read-only file, a full disk, a lock another process holds past
// the busy timeout) does not throw: it returns false and waits in memory, where reads see it, and
// every later write and Save tries it again; what still waits at the end is unsavedKeys(). The
// first failure of an outage is logged as one error naming the file and the cause; the first
// write that lands again says so at info level.
//
// Opening never refuses to play. A damaged file is moved aside whole (prefs.sqlite3.damaged, then
// .damaged.2 and on) and what could still be read from it goes into a new one, said in one
// warning. A place that cannot be written at all (a read-only folder or disk, a full disk) is an
// outage from the start: one error says what the game plays from (what could be read there, or
// defaults), and every write tries to open the place again.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class KeyValueStore {
  public:
    using Value = std::variant<std::string, int, float>;

    // Opens (creating the directory and the database if needed) dataDir/prefs.sqlite3.
    // Throws std::runtime_error naming the path when the directory cannot be made.
    explicit KeyValueStore(const std::filesystem::path& dataDir);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // $XDG_DATA_HOME/hopline, else ~/.local/share/hopline.
    static std::filesystem::path DefaultDataDir();
    // The store's file in the data folder; SQLite keeps "-wal" and "-shm" files beside it.
    static constexpr const char* kFileName = "prefs.sqlite3";

    bool HasKey(std::string_view key) const;
    // The value as stored, whatever its type; nothing for a missing key.
    std::optional<Value> Get(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool SetString(std::string_view key, std::string_view value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool SetFloat(std::string_view key, float value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Writes are already durable against a crash of the process; Save tries the waiting writes
    // once more and folds the write-ahead log into the main file, a good moment being the
    // application's quit. False when a write still waits or the log could not be folded (which
    // loses nothing: the log keeps every write).
    bool Save();

    struct Entry {
        std::string key;
        Value value;
    };
    // Every entry, ordered by key, waiting writes included.
    std::vector<Entry> Entries() const;
    bool Set(std::string_view key, const Value& value);

    // Keys whose writes wait (in order), and the cause of the last write that failed.
    std::vector<std::string> unsavedKeys() const;
    const std::string& lastFailure() const { return lastFailure_; }

    const std::filesystem::path& path() const { return path_; }

    // Where the entries live, one per platform: key_value_storage.h.
    class Storage;

  private:
    std::optional<Value> Lookup(std::string_view key) const;
    // Writes `value` (nothing: deletes the key), or keeps it waiting.
    bool Commit(std::string_view key, const std::optional<Value>& value);
    void RetryPending();
    // Keeps the outage log from the storage's reason (empty: it landed); whether it landed.
    bool Landed(const std::string& failure);

    std::unique_ptr<Storage> storage_;
    std::filesystem::path path_;
    std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nothing: a delete
    std::string lastFailure_;
    bool failing_ = false;  // the last write did not land
};

// The store an Engine plays on, closed when that Engine goes, after its objects.
class OpenStore final : public Service {
  public:
    // Replaces the open store: references to the old one die with it.
    KeyValueStore& Open(const std::filesystem::path& dataDir);
    // The open store; DefaultDataDir()'s when none was opened.
    KeyValueStore& store();
    // The next store() opens the default one again.
    void Close() { store_.reset(); }

  private:
    std::unique_ptr<KeyValueStore> store_;
};

}  // namespace engine
