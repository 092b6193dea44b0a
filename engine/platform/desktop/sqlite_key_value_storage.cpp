// The desktop's key-value storage: one SQLite database, prefs.sqlite3, in WAL mode. Each write is
// a single statement in autocommit mode, its own transaction.
//
// Opening never refuses to play. A damaged file (SQLite's quick check fails, or it is not a
// database at all) is moved aside whole, as prefs.sqlite3.damaged (.damaged.2 and on, never
// overwritten), and the entries that can still be read go into a new file. A place that cannot
// be written (a read-only folder or disk, a full disk) is read as far as it can be, and every
// write tries to open it again.

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/desktop/sqlite_salvage.h"
#include "engine/platform/desktop/user_folders.h"
#include "engine/platform/key_value_storage.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using Value = KeyValueStore::Value;
using All = KeyValueStore::Storage::All;

enum class ValueType : int { String = 1, Int = 2, Float = 3 };

// How long a write waits for a lock another connection holds.
constexpr int kBusyTimeoutMs = 2000;

// A failure of SQLite, with its result code so that damage can be told from an unwritable place.
struct DatabaseError : std::runtime_error {
    DatabaseError(const std::string& what, int code) : std::runtime_error(what), code(code) {}
    bool damage() const { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }
    int code;
};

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
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

std::string KeyOf(sqlite3_stmt* s, int column) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

// One connection to the file. Every failure throws a DatabaseError naming the file.
class Database {
  public:
    enum class Mode { Write, Read, Frozen };  // Frozen: read as it lies, without locks or the log

    Database(const fs::path& path, Mode mode) : path_(path) {
        const int flags = mode == Mode::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                              : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        const std::string name =
            mode == Mode::Frozen ? "file:" + EscapedUri(path.string()) + "?immutable=1" : path.string();
        const int rc = sqlite3_open_v2(name.c_str(), &handle_, flags, nullptr);
        if (rc != SQLITE_OK) {
            const DatabaseError e = Error("cannot open", rc);
            sqlite3_close_v2(handle_);
            throw e;
        }
        sqlite3_busy_timeout(handle_, kBusyTimeoutMs);
        try {
            if (mode == Mode::Write) {
                // A read-only file still opens: it is read, and its writes wait as unsaved ones.
                // So does a file whose write lock another process holds, which is why the table
                // is only made when missing.
                if (!sqlite3_db_readonly(handle_, "main")) Exec("PRAGMA journal_mode=WAL");
                Exec("PRAGMA synchronous=NORMAL");
                if (!HasTable())
                    Exec(
                        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) "
                        "WITHOUT ROWID");
                select_ = Prepare("SELECT type, value FROM kv WHERE key = ?1");
                upsert_ = Prepare(
                    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
                remove_ = Prepare("DELETE FROM kv WHERE key = ?1");
            }
        } catch (...) {
            Close();
            throw;
        }
    }
    ~Database() { Close(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // SQLite's quick check: the reason the file is damaged, or empty.
    std::string Damage() const {
        sqlite3_stmt* stmt = Prepare("PRAGMA quick_check(1)");
        std::string verdict;
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) verdict = KeyOf(stmt, 0);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK) throw Error("check", rc);
        if (verdict == "ok") return {};
        // Its report spans lines; the store says it in one.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        return verdict;
    }

    std::optional<Value> Read(std::string_view key) const {
        Bound b(select_);
        BindKey(*b, key);
        const int rc = sqlite3_step(*b);
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) throw Error("read", rc);
        return ColumnValue(*b, 0);
    }

    All ReadAll() const {
        All all;
        const int rc = Scan("ASC", all);
        if (rc != SQLITE_DONE) throw Error("read", rc);
        return all;
    }

    // Every entry that can still be read from a damaged file: walked from both ends of the key
    // order, each walk stopping at the first page it cannot read.
    All Salvage() const {
        All all;
        // Lets a file shorter than its header says be read up to where it ends.
        TryExec("PRAGMA writable_schema=ON");
        try {
            Scan("ASC", all);
            Scan("DESC", all);
        } catch (const DatabaseError&) {  // no table to walk
        }
        return all;
    }

    std::string Write(std::string_view key, const std::optional<Value>& value) {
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
            sqlite3_bind_double(*b, 3, std::get<float>(*value));
        }
        return Outcome(sqlite3_step(*b));
    }

    // All of `entries` in one transaction, or none; the reason, or empty.
    std::string WriteAll(const All& entries) {
        if (std::string failure = TryExec("BEGIN IMMEDIATE"); !failure.empty()) return failure;
        for (const auto& [key, value] : entries) {
            if (std::string failure = Write(key, value); !failure.empty()) {
                TryExec("ROLLBACK");
                return failure;
            }
        }
        return TryExec("COMMIT");
    }

    std::string TryExec(const char* sql) const {
        return sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? std::string()
                                                                                  : sqlite3_errmsg(handle_);
    }
    void SetBusyTimeout(int ms) { sqlite3_busy_timeout(handle_, ms); }
    // Closing leaves the write-ahead log as it is, rather than folding it into the file.
    void KeepLogOnClose() { sqlite3_db_config(handle_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

  private:
    void Close() {
        for (sqlite3_stmt* s : {select_, upsert_, remove_}) sqlite3_finalize(s);
        select_ = upsert_ = remove_ = nullptr;
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
    DatabaseError Error(std::string_view what, int rc) const {
        const char* message =
            handle_ && sqlite3_errcode(handle_) == rc ? sqlite3_errmsg(handle_) : sqlite3_errstr(rc);
        return DatabaseError(fmt::format("key-value store {}: {}: {}", path_.string(), what, message), rc);
    }
    void Exec(const char* sql) const {
        const int rc = sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) throw Error("open", rc);
    }
    std::string Outcome(int rc) const { return rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(handle_); }
    sqlite3_stmt* Prepare(const char* sql) const {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v3(handle_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK) throw Error("read", rc);
        return stmt;
    }
    // Adds the entries in key order `order` until the end or the first failure; that step's code.
    int Scan(const char* order, All& into) const {
        sqlite3_stmt* stmt =
            Prepare(fmt::format("SELECT key, type, value FROM kv ORDER BY key {}", order).c_str());
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) into.emplace(KeyOf(stmt, 0), ColumnValue(stmt, 1));
        sqlite3_finalize(stmt);
        return rc;
    }
    bool HasTable() const {
        sqlite3_stmt* stmt = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'");
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw Error("read", rc);
        return rc == SQLITE_ROW;
    }
    static void BindKey(sqlite3_stmt* stmt, std::string_view key) {
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    static std::string EscapedUri(const std::string& path) {
        std::string out;
        for (const char c : path) {
            if (c == '%' || c == '?' || c == '#')
                out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
            else
                out += c;
        }
        return out;
    }

    fs::path path_;
    sqlite3* handle_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

std::string Keys(const All& entries) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : entries) keys.push_back(key);
    return entries.empty() ? std::string("no entries")
                           : fmt::format("{} entr{} ({})", entries.size(), entries.size() == 1 ? "y" : "ies",
                                         fmt::join(keys, ", "));
}

// The first of `file`.damaged, .damaged.2, ... that neither it nor its log holds.
fs::path FreeDamagedName(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path name = file;
        name += n == 1 ? ".damaged" : fmt::format(".damaged.{}", n);
        std::error_code ec;
        if (!fs::exists(name, ec) && !fs::exists(fs::path(name.string() + "-wal"), ec) && !ec) return name;
    }
}

class SqliteStorage final : public KeyValueStore::Storage {
  public:
    explicit SqliteStorage(const fs::path& dataDir) : path_(dataDir / KeyValueStore::kFileName) {
        std::error_code ec;
        fs::create_directories(dataDir, ec);
        if (ec) {
            throw std::runtime_error(fmt::format("key-value store {}: cannot create the directory: {}",
                                                 dataDir.string(), ec.message()));
        }
        std::string damage;
        try {
            db_ = std::make_unique<Database>(path_, Database::Mode::Write);
            damage = db_->Damage();
        } catch (const DatabaseError& e) {
            db_.reset();
            if (!e.damage()) {
                ReadWhatIsThere(e.what());
                return;
            }
            damage = e.what();
        }
        if (!damage.empty()) Recover(damage);
    }

    const fs::path& path() const override { return path_; }
    const std::string& openFailure() const override { return unwritable_; }

    std::optional<Value> Read(std::string_view key) const override {
        if (db_) return db_->Read(key);
        const auto it = held_.find(key);
        return it == held_.end() ? std::nullopt : std::optional<Value>(it->second);
    }

    All ReadAll() const override { return db_ ? db_->ReadAll() : held_; }

    std::string Write(std::string_view key, const std::optional<Value>& value) override {
        if (!db_ && !Reopen()) return unwritable_;
        return db_->Write(key, value);
    }

    std::string DeleteAll() override {
        if (!db_ && !Reopen()) return unwritable_;
        return db_->TryExec("DELETE FROM kv");
    }
    std::string Fold() override { return db_ ? db_->TryExec("PRAGMA wal_checkpoint(PASSIVE)") : unwritable_; }
    void SetPatient(bool patient) override {
        patient_ = patient;
        if (db_) db_->SetBusyTimeout(patient ? kBusyTimeoutMs : 0);
    }

  private:
    // The file cannot be opened for writing: keeps what a reading connection still gets from it
    // (none, for a file that is not there), so the game plays on from that.
    void ReadWhatIsThere(const std::string& why) {
        unwritable_ = Cause(why);
        std::error_code ec;
        if (!fs::exists(path_, ec)) return;
        for (const Database::Mode mode : {Database::Mode::Read, Database::Mode::Frozen}) {
            try {
                held_ = Database(path_, mode).ReadAll();
                return;
            } catch (const DatabaseError&) {
            }
        }
    }

    // Moves the damaged file aside and starts a new one with what could be read from it.
    void Recover(const std::string& damage) {
        All kept;
        try {
            if (!db_) db_ = std::make_unique<Database>(path_, Database::Mode::Read);
            kept = db_->Salvage();
            db_->KeepLogOnClose();
        } catch (const DatabaseError&) {  // not even a database: nothing SQLite can read
        }
        db_.reset();
        // What SQLite read wins: a carved cell is only ever the last state of its page.
        for (auto& [key, value] : CarveEntries(path_)) kept.emplace(key, std::move(value));
        const fs::path aside = FreeDamagedName(path_);
        std::string failure = MoveAside(aside);
        if (failure.empty()) {
            try {
                db_ = std::make_unique<Database>(path_, Database::Mode::Write);
                failure = db_->WriteAll(kept);
            } catch (const DatabaseError& e) {
                failure = e.what();
            }
        }
        if (failure.empty()) {
            Log::Warning("key-value store {} is damaged ({}); kept {} in a new store, the damaged file is {}",
                         path_.string(), Cause(damage), Keys(kept), aside.string());
            return;
        }
        db_.reset();
        held_ = std::move(kept);
        unwritable_ = fmt::format("it is damaged ({}) and {}", Cause(damage), Cause(failure));
    }

    // The file and its log (unless that holds nothing) to `aside`; the shared-memory index is made
    // anew. The reason it could not, or empty.
    std::string MoveAside(const fs::path& aside) const {
        const fs::path log(path_.string() + "-wal");
        std::error_code ec;
        fs::rename(path_, aside, ec);
        if (ec) return fmt::format("it cannot be moved aside: {}", ec.message());
        if (fs::exists(log) && fs::file_size(log, ec) > 0 && !ec)
            fs::rename(log, fs::path(aside.string() + "-wal"), ec);
        if (ec) {
            // Half moved is worse than not at all: the file goes back to its log.
            std::error_code back;
            fs::rename(aside, path_, back);
            return fmt::format("its log cannot be moved aside: {}", ec.message());
        }
        fs::remove(log, ec);
        fs::remove(fs::path(path_.string() + "-shm"), ec);
        return {};
    }

    // Tries the place once more; true when it now takes writes.
    bool Reopen() {
        try {
            auto db = std::make_unique<Database>(path_, Database::Mode::Write);
            if (!db->Damage().empty()) return false;
            db_ = std::move(db);
            db_->SetBusyTimeout(patient_ ? kBusyTimeoutMs : 0);
            held_.clear();
            return true;
        } catch (const DatabaseError&) {
            return false;
        }
    }

    // A DatabaseError's message without the file name that every store line already gives.
    std::string Cause(const std::string& message) const {
        const std::string prefix = fmt::format("key-value store {}: ", path_.string());
        return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
    }

    fs::path path_;
    std::unique_ptr<Database> db_;  // none while the place cannot be written
    All held_;                      // what could be read while there is no db_
    std::string unwritable_;        // why there is no db_
    bool patient_ = true;
};

}  // namespace

std::unique_ptr<KeyValueStore::Storage> KeyValueStore::Storage::Open(const fs::path& dataDir) {
    return std::make_unique<SqliteStorage>(dataDir);
}

std::filesystem::path KeyValueStore::DefaultDataDir() {
    try {
        return UserDataFolder();
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(fmt::format("key-value store: {}", e.what()));
    }
}

}  // namespace engine
