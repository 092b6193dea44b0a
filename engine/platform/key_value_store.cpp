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

namespace engine {

namespace {

enum class ValueType : int { String = 1, Int = 2, Float = 3 };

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
    sqlite3_stmt* Prepare(const char* sql) const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            Fail(sql);
        return stmt;
    }
    void Step(sqlite3_stmt* stmt, std::string_view what) const {
        if (sqlite3_step(stmt) != SQLITE_DONE) Fail(what);
    }
    void BindKey(sqlite3_stmt* stmt, std::string_view key) const {
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    // Runs `read` on the row of `key` when it exists with the wanted type.
    template <typename Read>
    bool Find(std::string_view key, ValueType type, Read&& read) const {
        Bound b(select);
        BindKey(*b, key);
        int rc = sqlite3_step(*b);
        if (rc == SQLITE_DONE) return false;
        if (rc != SQLITE_ROW) Fail("read");
        if (sqlite3_column_int(*b, 0) != static_cast<int>(type)) return false;
        read(*b);
        return true;
    }
    // A single statement in autocommit mode is its own transaction: the upsert lands whole or not.
    template <typename BindValue>
    void Write(std::string_view key, ValueType type, BindValue&& bindValue) const {
        Bound b(upsert);
        BindKey(*b, key);
        sqlite3_bind_int(*b, 2, static_cast<int>(type));
        bindValue(*b);
        Step(*b, "write");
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
    sqlite3_busy_timeout(db_->handle, 2000);
    db_->Exec("PRAGMA journal_mode=WAL");
    db_->Exec("PRAGMA synchronous=NORMAL");
    db_->Exec(
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID");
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

bool KeyValueStore::HasKey(std::string_view key) const {
    Bound b(db_->select);
    db_->BindKey(*b, key);
    int rc = sqlite3_step(*b);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) db_->Fail("read");
    return rc == SQLITE_ROW;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    db_->Find(key, ValueType::String, [&](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    });
    return result;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    db_->Write(key, ValueType::String, [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    int result = defaultValue;
    db_->Find(key, ValueType::Int, [&](sqlite3_stmt* s) { result = sqlite3_column_int(s, 1); });
    return result;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    db_->Write(key, ValueType::Int, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    db_->Find(key, ValueType::Float, [&](sqlite3_stmt* s) {
        // SQLite stores a NaN as NULL; give the NaN back rather than a silent 0.
        result = sqlite3_column_type(s, 1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                          : static_cast<float>(sqlite3_column_double(s, 1));
    });
    return result;
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    db_->Write(key, ValueType::Float, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void KeyValueStore::DeleteKey(std::string_view key) {
    Bound b(db_->remove);
    db_->BindKey(*b, key);
    db_->Step(*b, "delete");
}

void KeyValueStore::DeleteAll() {
    db_->Exec("DELETE FROM kv");
}

void KeyValueStore::Save() {
    db_->Exec("PRAGMA wal_checkpoint(PASSIVE)");
}

}  // namespace engine
