#include "engine/platform/key_value_store.h"

#include <fmt/format.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

enum class ValueType : int { String = 1, Int = 2, Float = 3 };

// How long a write waits for a lock another connection holds. During an outage writes do not
// wait at all: each would stall the frame, and what they carry waits in memory anyway.
constexpr int kBusyTimeoutMs = 2000;

// The store of the running Engine, closed with it after its objects are gone.
struct OpenStore final : Service {
    std::unique_ptr<KeyValueStore> store;
};

std::unique_ptr<KeyValueStore>& current() {
    return Engine::current().service<OpenStore>().store;
}

// Prepared statement reset on scope exit so the next use starts clean.
class Bound {
  public:
    explicit Bound(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Bound() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    sqlite3_stmt* operator*() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_;
};

// The typed value of column `column` (its type in the column before it).
KeyValueStore::Value ColumnValue(sqlite3_stmt* s, int typeColumn) {
    const int column = typeColumn + 1;
    switch (static_cast<ValueType>(sqlite3_column_int(s, typeColumn))) {
        case ValueType::Int:
            return sqlite3_column_int(s, column);
        case ValueType::Float:
            // SQLite stores a NaN as NULL; give the NaN back rather than a silent 0.
            return sqlite3_column_type(s, column) == SQLITE_NULL
                       ? std::numeric_limits<float>::quiet_NaN()
                       : static_cast<float>(sqlite3_column_double(s, column));
        case ValueType::String:
            break;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

}  // namespace

struct KeyValueStore::Db {
    sqlite3* handle = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    const std::filesystem::path* path = nullptr;

    ~Db() {
        for (sqlite3_stmt* s : {select, upsert, remove}) sqlite3_finalize(s);
        sqlite3_close_v2(handle);
    }

    [[noreturn]] void Fail(std::string_view what) const {
        throw std::runtime_error(
            fmt::format("key-value store {}: {}: {}", path->string(), what, sqlite3_errmsg(handle)));
    }
    void Exec(const char* sql) const {
        if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
    }
    // SQLite's reason when the statement fails, else nothing.
    std::string TryExec(const char* sql) const {
        return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? std::string()
                                                                                 : sqlite3_errmsg(handle);
    }
    sqlite3_stmt* Prepare(const char* sql) const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            Fail(sql);
        return stmt;
    }
    bool HasTable() const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'", -1,
                               &stmt, nullptr) != SQLITE_OK)
            Fail("read");
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("read");
        return rc == SQLITE_ROW;
    }
    void BindKey(sqlite3_stmt* stmt, std::string_view key) const {
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    std::optional<Value> Read(std::string_view key) const {
        Bound b(select);
        BindKey(*b, key);
        const int rc = sqlite3_step(*b);
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) Fail("read");
        return ColumnValue(*b, 0);
    }
    // A single statement in autocommit mode is its own transaction: the upsert or the delete lands
    // whole or not. SQLite's reason when it does not.
    std::string Write(std::string_view key, const std::optional<Value>& value) const {
        if (!value) {
            Bound b(remove);
            BindKey(*b, key);
            return sqlite3_step(*b) == SQLITE_DONE ? std::string() : sqlite3_errmsg(handle);
        }
        Bound b(upsert);
        BindKey(*b, key);
        if (const auto* text = std::get_if<std::string>(&*value)) {
            sqlite3_bind_int(*b, 2, static_cast<int>(ValueType::String));
            sqlite3_bind_text(*b, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        } else if (const auto* number = std::get_if<int>(&*value)) {
            sqlite3_bind_int(*b, 2, static_cast<int>(ValueType::Int));
            sqlite3_bind_int(*b, 3, *number);
        } else {
            sqlite3_bind_int(*b, 2, static_cast<int>(ValueType::Float));
            sqlite3_bind_double(*b, 3, std::get<float>(*value));
        }
        return sqlite3_step(*b) == SQLITE_DONE ? std::string() : sqlite3_errmsg(handle);
    }
};

KeyValueStore::KeyValueStore(const std::filesystem::path& dataDir)
    : path_(dataDir / "prefs.sqlite3"), db_(std::make_unique<Db>()) {
    db_->path = &path_;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        throw std::runtime_error(fmt::format("key-value store {}: cannot create the directory: {}",
                                             dataDir.string(), ec.message()));
    }
    if (sqlite3_open_v2(path_.c_str(), &db_->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        db_->Fail("cannot open");
    }
    sqlite3_busy_timeout(db_->handle, kBusyTimeoutMs);
    // A read-only file still opens: it is read, and its writes wait as unsaved ones. So does a
    // file whose write lock another process holds, which is why the table is only made when missing.
    if (!sqlite3_db_readonly(db_->handle, "main")) db_->Exec("PRAGMA journal_mode=WAL");
    db_->Exec("PRAGMA synchronous=NORMAL");
    if (!db_->HasTable())
        db_->Exec(
            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT "
            "ROWID");
    db_->select = db_->Prepare("SELECT type, value FROM kv WHERE key = ?1");
    db_->upsert = db_->Prepare(
        "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    db_->remove = db_->Prepare("DELETE FROM kv WHERE key = ?1");
}

KeyValueStore::~KeyValueStore() = default;

KeyValueStore& KeyValueStore::Open(const std::filesystem::path& dataDir) {
    // Close the old store first so that reopening the same file never holds two connections.
    std::unique_ptr<KeyValueStore>& store = current();
    store.reset();
    store = std::make_unique<KeyValueStore>(dataDir);
    return *store;
}

KeyValueStore& KeyValueStore::Current() {
    if (!current()) Open(DefaultDataDir());
    return *current();
}

void KeyValueStore::CloseCurrent() {
    current().reset();
}

std::filesystem::path KeyValueStore::DefaultDataDir() {
    // Relative XDG paths are to be ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "hopline";
    }
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home)
        throw std::runtime_error("key-value store: neither XDG_DATA_HOME nor a home directory is known");
    return std::filesystem::path(home) / ".local" / "share" / "hopline";
}

std::optional<KeyValueStore::Value> KeyValueStore::Lookup(std::string_view key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    return db_->Read(key);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Lookup(key).has_value();
}

namespace {
template <typename T>
T Typed(const std::optional<KeyValueStore::Value>& value, T defaultValue) {
    const T* typed = value ? std::get_if<T>(&*value) : nullptr;
    return typed ? *typed : defaultValue;
}
}  // namespace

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
    sqlite3_stmt* stmt = db_->Prepare("SELECT key, type, value FROM kv ORDER BY key");
    std::map<std::string, Value, std::less<>> all;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        all.emplace(key ? key : "", ColumnValue(stmt, 1));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) db_->Fail("read");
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
    const std::string failure = db_->TryExec("DELETE FROM kv");
    pending_.clear();
    if (!failure.empty())
        for (const Entry& e : before) pending_.emplace(e.key, std::nullopt);
    return Landed(failure);
}

bool KeyValueStore::Save() {
    RetryPending();
    return db_->TryExec("PRAGMA wal_checkpoint(PASSIVE)").empty() && pending_.empty();
}

std::vector<std::string> KeyValueStore::unsavedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : pending_) keys.push_back(key);
    return keys;
}

bool KeyValueStore::Commit(std::string_view key, const std::optional<Value>& value) {
    const std::string failure = db_->Write(key, value);
    if (!failure.empty()) {
        pending_.insert_or_assign(std::string(key), value);
        return Landed(failure);
    }
    if (auto it = pending_.find(key); it != pending_.end()) pending_.erase(it);
    Landed(failure);
    // The store takes writes again: what waited goes in now.
    RetryPending();
    return true;
}

void KeyValueStore::RetryPending() {
    while (!pending_.empty()) {
        const auto it = pending_.begin();
        const std::string failure = db_->Write(it->first, it->second);
        if (!Landed(failure)) return;
        pending_.erase(it);
    }
}

bool KeyValueStore::Landed(const std::string& failure) {
    if (failure.empty()) {
        if (failing_) {
            Log::Info("key-value store {}: writes land again", path_.string());
            sqlite3_busy_timeout(db_->handle, kBusyTimeoutMs);
        }
        failing_ = false;
        return true;
    }
    if (!failing_) {
        Log::Error("key-value store {}: cannot write: {}", path_.string(), failure);
        sqlite3_busy_timeout(db_->handle, 0);
    }
    failing_ = true;
    lastFailure_ = failure;
    return false;
}

}  // namespace engine
