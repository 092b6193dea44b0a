#pragma once
// Persistent typed key -> value store (the player's profile, debug overrides). One SQLite file,
// prefs.sqlite3, in the data directory. Every write commits on its own, so a crash at any moment
// leaves each key with its old or its new value, never a torn one.
//
// Values are typed: reading a key stored with another type gives the default, the way a missing
// key does.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
  public:
    // Opens (creating the directory and the database if needed) dataDir/prefs.sqlite3.
    // Throws std::runtime_error naming the path when that fails.
    explicit KeyValueStore(const std::filesystem::path& dataDir);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The store the current Engine uses, closed when the Engine goes. Open replaces it (references
    // to the old one die with it); Current opens DefaultDataDir() on first use.
    static KeyValueStore& Open(const std::filesystem::path& dataDir);
    static KeyValueStore& Current();
    // Closes the current store (the next Current() opens the default one again).
    static void CloseCurrent();
    // $XDG_DATA_HOME/hopline, else ~/.local/share/hopline.
    static std::filesystem::path DefaultDataDir();

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes are already durable against a crash of the process; Save folds the write-ahead log
    // into the main file, a good moment being the application's quit.
    void Save();

    const std::filesystem::path& path() const { return path_; }

  private:
    struct Db;
    std::filesystem::path path_;
    std::unique_ptr<Db> db_;
};

}  // namespace engine
