// The desktop's key-value storage: one SQLite database, prefs.sqlite3, in WAL mode. Each write is
// a single statement in autocommit mode, its own transaction.

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/platform/key_value_storage.h"
#include "engine/platform/user_folders.h"

namespace engine {

namespace {

using Value = KeyValueStore::Value;

// These numbers are written to the type column of the database, so changing one would make
// existing rows read back as another type.
enum class ValueType : int { String = 1, Int = 2, Float = 3 };

// How long a write waits for a lock another connection holds.
constexpr int kBusyTimeoutMs = 2000;

// Prepared statement reset on scope exit so the next use starts clean.
class Bound {
  public:
    // Borrows the statement; SqliteStorage owns it and finalizes it.
    explicit Bound(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Bound() {
        // A select that has returned a row keeps its read transaction open until it is reset.
        // Resetting alone keeps the bound values, hence the second call.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    sqlite3_stmt* operator*() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_;
};

// The typed value of column `column` (its type in the column before it).
Value ColumnValue(sqlite3_stmt* s, int typeColumn) {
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
    // The text is fetched before its length, because sqlite3_column_bytes then counts the UTF-8
    // form just produced. Passing the length keeps NUL characters inside a string, and a NULL
    // column becomes an empty string. A type number that is none of the three also ends up here
    // and is read as text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

class SqliteStorage final : public KeyValueStore::Storage {
  public:
    // The order matters: the directory must exist before the file can be created in it, and the
    // three statements can only be prepared once the table they name exists. Any failed step
    // throws std::runtime_error with the path in its message.
    explicit SqliteStorage(const std::filesystem::path& dataDir) : path_(dataDir / KeyValueStore::kFileName) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (ec) {
            throw std::runtime_error(fmt::format("key-value store {}: cannot create the directory: {}",
                                                 dataDir.string(), ec.message()));
        }
        if (sqlite3_open_v2(path_.c_str(), &handle_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            Fail("cannot open");
        }
        sqlite3_busy_timeout(handle_, kBusyTimeoutMs);
        // A read-only file still opens: it is read, and its writes wait as unsaved ones. So does a
        // file whose write lock another process holds, which is why the table is only made when
        // missing.
        if (!sqlite3_db_readonly(handle_, "main")) Exec("PRAGMA journal_mode=WAL");
        // In WAL mode this skips the sync at each commit: a power cut may lose the latest writes
        // but leaves the database consistent.
        Exec("PRAGMA synchronous=NORMAL");
        if (!HasTable())
            Exec(
                "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT "
                "ROWID");
        select_ = Prepare("SELECT type, value FROM kv WHERE key = ?1");
        // Updates the row in place when the key exists. The key is ?1 in all three statements,
        // which is what lets BindKey serve each of them.
        upsert_ = Prepare(
            "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        remove_ = Prepare("DELETE FROM kv WHERE key = ?1");
    }
    ~SqliteStorage() override {
        // Statements are finalized before their connection closes; finalizing a null one does
        // nothing.
        for (sqlite3_stmt* s : {select_, upsert_, remove_}) sqlite3_finalize(s);
        sqlite3_close_v2(handle_);
    }

    const std::filesystem::path& path() const override { return path_; }

    // A missing key gives nullopt, while a failed read throws. The result is copied out of the row
    // before b resets the statement.
    std::optional<Value> Read(std::string_view key) const override {
        Bound b(select_);
        BindKey(*b, key);
        const int rc = sqlite3_step(*b);
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) Fail("read");
        return ColumnValue(*b, 0);
    }

    All ReadAll() const override {
        sqlite3_stmt* stmt = Prepare("SELECT key, type, value FROM kv ORDER BY key");
        All all;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            all.emplace(key ? key : "", ColumnValue(stmt, 1));
        }
        // Finalized before the check so that a throw does not leak the statement. rc still holds
        // the last step's result, which tells the end of the rows from an error.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) Fail("read");
        return all;
    }

    // Stores the value, or removes the key when there is none; removing a key that is not there
    // succeeds too. Failure is not thrown but returned as SQLite's message, with an empty string
    // for success. Outcome builds that message before b resets the statement.
    std::string Write(std::string_view key, const std::optional<Value>& value) override {
        if (!value) {
            Bound b(remove_);
            BindKey(*b, key);
            return Outcome(sqlite3_step(*b));
        }
        Bound b(upsert_);
        BindKey(*b, key);
        if (const auto* text = std::get_if<std::string>(&*value)) {
            sqlite3_bind_int(*b, 2, static_cast<int>(ValueType::String));
            sqlite3_bind_text(*b, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        } else if (const auto* number = std::get_if<int>(&*value)) {
            sqlite3_bind_int(*b, 2, static_cast<int>(ValueType::Int));
            sqlite3_bind_int(*b, 3, *number);
        } else {
            sqlite3_bind_int(*b, 2, static_cast<int>(ValueType::Float));
            // Widening a float to double is exact, so ColumnValue narrows it back to the same
            // value. A NaN goes in as NULL, which the value column accepts because it has no NOT
            // NULL.
            sqlite3_bind_double(*b, 3, std::get<float>(*value));
        }
        return Outcome(sqlite3_step(*b));
    }

    // Empties the table but keeps it, so the prepared statements go on working.
    std::string DeleteAll() override { return TryExec("DELETE FROM kv"); }
    // A passive checkpoint copies what it can from the WAL into the database file without waiting
    // for readers or writers.
    std::string Fold() override { return TryExec("PRAGMA wal_checkpoint(PASSIVE)"); }
    // With a timeout of 0 a locked database makes the call fail at once instead of waiting.
    void SetPatient(bool patient) override { sqlite3_busy_timeout(handle_, patient ? kBusyTimeoutMs : 0); }

  private:
    [[noreturn]] void Fail(std::string_view what) const {
        throw std::runtime_error(
            fmt::format("key-value store {}: {}: {}", path_.string(), what, sqlite3_errmsg(handle_)));
    }
    void Exec(const char* sql) const {
        if (sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
    }
    std::string TryExec(const char* sql) const {
        return sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? std::string()
                                                                                  : sqlite3_errmsg(handle_);
    }
    // The upsert and the delete return no rows, so SQLITE_DONE is their one successful result.
    std::string Outcome(int rc) const { return rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(handle_); }
    sqlite3_stmt* Prepare(const char* sql) const {
        sqlite3_stmt* stmt = nullptr;
        // The flag tells SQLite that the statement will be kept and reused; -1 means the SQL runs
        // up to its NUL.
        if (sqlite3_prepare_v3(handle_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            Fail(sql);
        return stmt;
    }
    // It only reads, so it also works on a read-only file or while another process holds the write
    // lock. A row means the table is there, SQLITE_DONE that it is not, and anything else throws.
    bool HasTable() const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'",
                               -1, &stmt, nullptr) != SQLITE_OK)
            Fail("read");
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("read");
        return rc == SQLITE_ROW;
    }
    static void BindKey(sqlite3_stmt* stmt, std::string_view key) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the key need not outlive this call.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }

    std::filesystem::path path_;
    sqlite3* handle_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

}  // namespace

std::unique_ptr<KeyValueStore::Storage> KeyValueStore::Storage::Open(const std::filesystem::path& dataDir) {
    return std::make_unique<SqliteStorage>(dataDir);
}

// Adds the store's name to the error, so that the message says what needed the folder.
std::filesystem::path KeyValueStore::DefaultDataDir() {
    try {
        return UserDataFolder();
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(fmt::format("key-value store: {}", e.what()));
    }
}

}  // namespace engine
