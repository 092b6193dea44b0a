/*
 * Lays a map of waiting writes over a platform storage, so that a write that failed is still seen
 * by reads and tried again later. Single-key writes go through Commit and single-key reads through
 * Lookup, where a waiting entry wins over the stored one. Landed turns each write's result, a
 * reason or an empty string for success, into the outage state that decides what is logged and how
 * patient the storage is.
 */
#include "engine/platform/key_value_store.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/key_value_storage.h"

namespace engine {

namespace {

template <typename T>
T Typed(const std::optional<KeyValueStore::Value>& value, T defaultValue) {
    // No conversion between types: after SetInt(key, 3), GetFloat(key, 1.5f) finds an int in the
    // variant, get_if gives null and the caller gets 1.5.
    const T* typed = value ? std::get_if<T>(&*value) : nullptr;
    return typed ? *typed : defaultValue;
}
}  // namespace

KeyValueStore::KeyValueStore(const std::filesystem::path& dataDir)
    : storage_(Storage::Open(dataDir)), path_(storage_->path()) {
    // The outage starts with the run: its one line says what the game plays from.
    if (const std::string& failure = storage_->openFailure(); !failure.empty()) {
        const size_t held = storage_->ReadAll().size();
        Log::Error("key-value store {}: cannot write: {}; playing from {}, changes kept in memory",
                   path_.string(), failure,
                   held ? fmt::format("the {} entr{} it holds", held, held == 1 ? "y" : "ies")
                        : std::string("defaults"));
        // Set by hand rather than through Landed, whose own error line would repeat the one above.
        // The next failed write then counts as the same outage, and the first that lands logs the
        // recovery and makes the storage patient again.
        failing_ = true;
        lastFailure_ = failure;
        storage_->SetPatient(false);
    }
}

// Defined here because unique_ptr needs the complete Storage type to delete it, and the header
// only declares that class.
KeyValueStore::~KeyValueStore() = default;

KeyValueStore& OpenStore::Open(const std::filesystem::path& dataDir) {
    // Close the old store first so that reopening the same file never holds two connections.
    store_.reset();
    // If the constructor throws, store_ stays empty, and the next store() call opens the default
    // folder.
    store_ = std::make_unique<KeyValueStore>(dataDir);
    return *store_;
}

KeyValueStore& OpenStore::store() {
    if (!store_) Open(KeyValueStore::DefaultDataDir());
    return *store_;
}

std::optional<KeyValueStore::Value> KeyValueStore::Lookup(std::string_view key) const {
    // A waiting delete is found here as an empty optional, which hides the value the storage still
    // holds.
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    return storage_->Read(key);
}

std::optional<KeyValueStore::Value> KeyValueStore::Get(std::string_view key) const {
    return Lookup(key);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Lookup(key).has_value();
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Typed<std::string>(Lookup(key), std::string(defaultValue));
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return Typed<int>(Lookup(key), defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return Typed<float>(Lookup(key), defaultValue);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Commit(key, Value(std::string(value)));
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    return Commit(key, Value(value));
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    return Commit(key, Value(value));
}

bool KeyValueStore::Set(std::string_view key, const Value& value) {
    return Commit(key, value);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    return Commit(key, std::nullopt);
}

std::vector<KeyValueStore::Entry> KeyValueStore::Entries() const {
    Storage::All all = storage_->ReadAll();
    // Overlays the waiting writes on what is stored: a value replaces or adds its key, a waiting
    // delete removes it.
    for (const auto& [key, value] : pending_) {
        if (value) {
            all.insert_or_assign(key, *value);
        } else {
            all.erase(key);
        }
    }
    std::vector<Entry> entries;
    for (auto& [key, value] : all) entries.push_back({key, std::move(value)});
    return entries;
}

bool KeyValueStore::DeleteAll() {
    const std::vector<Entry> before = Entries();
    const std::string failure = storage_->DeleteAll();
    pending_.clear();
    if (!failure.empty())
        for (const Entry& e : before) pending_.emplace(e.key, std::nullopt);
    return Landed(failure);
}

bool KeyValueStore::Save() {
    RetryPending();
    // Fold runs even when writes still wait, so what did land is moved to its final place either
    // way.
    return storage_->Fold().empty() && pending_.empty();
}

std::vector<std::string> KeyValueStore::unsavedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : pending_) keys.push_back(key);
    return keys;
}

bool KeyValueStore::Commit(std::string_view key, const std::optional<Value>& value) {
    const std::string failure = storage_->Write(key, value);
    if (!failure.empty()) {
        // Replaces an older waiting write of the same key, so only the newest is tried again.
        pending_.insert_or_assign(std::string(key), value);
        return Landed(failure);
    }
    // An older waiting write of this key must go before RetryPending runs, which would otherwise
    // write it over the value that just landed.
    if (auto it = pending_.find(key); it != pending_.end()) pending_.erase(it);
    Landed(failure);
    // The store takes writes again: what waited goes in now.
    RetryPending();
    return true;
}

void KeyValueStore::RetryPending() {
    while (!pending_.empty()) {
        const auto it = pending_.begin();
        const std::string failure = storage_->Write(it->first, it->second);
        // Stops at the first failure with the entry still in the map. An entry is erased only
        // after its write landed, so none is lost midway.
        if (!Landed(failure)) return;
        pending_.erase(it);
    }
}

bool KeyValueStore::Landed(const std::string& failure) {
    if (failure.empty()) {
        if (failing_) {
            Log::Info("key-value store {}: writes land again", path_.string());
            storage_->SetPatient(true);
        }
        failing_ = false;
        return true;
    }
    if (!failing_) {
        Log::Error("key-value store {}: cannot write: {}", path_.string(), failure);
        storage_->SetPatient(false);
    }
    failing_ = true;
    lastFailure_ = failure;
    return false;
}

}  // namespace engine
