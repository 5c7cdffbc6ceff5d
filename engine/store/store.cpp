#include "engine/store/store.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>

#include "engine/core/log.h"

namespace ls {
namespace {

// Marks a database as ours ("LSst"), so another program's SQLite file is not mistaken for a profile.
constexpr int kApplicationId = 0x4C537374;
constexpr int kSchemaVersion = 1;
// Long enough for the `prefs` tool's microsecond transactions, short enough not to freeze the game
// behind a stuck process.
constexpr int kBusyTimeoutMs = 500;
#ifdef __EMSCRIPTEN__
// A browser's file system has no shared memory for a write-ahead log: a rollback journal serves there.
constexpr const char* kJournalPragmas = "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL";
#else
constexpr const char* kJournalPragmas = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL";
#endif

// A float is stored as the integer of its bits, so it reads back exactly. (std::bit_cast would do, but
// the browser build's standard library lacks it.)
float BitsToFloat(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint32_t FloatToBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK (type BETWEEN 1 AND 3),"
    " value) WITHOUT ROWID";
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK (type BETWEEN 1 AND 3),"
    " value) WITHOUT ROWID;"
    "PRAGMA application_id = 1280537460;"
    "PRAGMA user_version = 1;";
// A file of ours holds that one table exactly as made: one with our id and another table or other
// constraints (a damaged or tampered file) would refuse every write, so it is not a store.
constexpr const char* kCountForeignObjects =
    "SELECT count(*) FROM sqlite_schema WHERE NOT (type = 'table' AND name = 'prefs' AND sql = ?1)";
static_assert(kApplicationId == 1280537460 && kSchemaVersion == 1, "keep kCreateSchema in step");
static_assert(std::string_view(kCreateSchema).starts_with(kCreateTable), "keep kCreateSchema in step");

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a statement when the call ends, which ends its read, and clears its parameters, whose bytes
// belong to the caller.
class ResetOnExit {
  public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    sqlite3_stmt* statement;
};

// Binds without copying. An empty view may have a null data pointer, which SQLite would bind as NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// Binds the key and type of an upsert; the caller binds the value as parameter 3.
int BindUpsert(sqlite3_stmt* upsert, std::string_view key, ValueType type) {
    int rc = BindText(upsert, 1, key);
    return rc == SQLITE_OK ? sqlite3_bind_int(upsert, 2, static_cast<int>(type)) : rc;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

ValueType ColumnType(sqlite3_stmt* statement, int column) {
    int type = sqlite3_column_int(statement, column);
    return type >= 1 && type <= 3 ? static_cast<ValueType>(type) : ValueType::None;
}

// Why an open failed: the file is not a readable store (and may be moved aside), or it could not be
// opened at all (and must be left alone).
enum class OpenStatus { Ok, NotAStore, Unavailable };

OpenStatus StatusOf(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenStatus::NotAStore
                                                                 : OpenStatus::Unavailable;
}

std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

// SQLite's journal files, which belong with the database and must move with it.
constexpr std::string_view kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Renames `path` and its journal files to the first free "<path>.corrupt-<UTC time>[-n]". Returns the
// new name, or nothing with `error` set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    auto taken = [&](const std::filesystem::path& name) {
        if (std::filesystem::exists(name, ec)) return true;
        for (std::string_view suffix : kCompanionSuffixes) {
            if (std::filesystem::exists(WithSuffix(name, suffix), ec)) return true;
        }
        return false;
    };
    std::filesystem::path base =
        WithSuffix(path, fmt::format(".corrupt-{:%Y%m%d-%H%M%S}", fmt::gmtime(std::time(nullptr))));
    std::filesystem::path aside = base;
    for (int n = 1; taken(aside); ++n) aside = WithSuffix(base, fmt::format("-{}", n));

    std::filesystem::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (std::string_view suffix : kCompanionSuffixes) {
        std::filesystem::path companion = WithSuffix(path, suffix);
        if (std::filesystem::exists(companion, ec))
            std::filesystem::rename(companion, WithSuffix(aside, suffix), ec);
        if (ec) {
            error = fmt::format("moved it to {} but not {}: {}", aside.string(), companion.string(),
                                ec.message());
            return std::nullopt;
        }
    }
    return aside;
}

// Why `path` cannot be a profile file at all (a folder, a pipe, a link to nothing), or nothing. Checked
// before SQLite opens it: opening a pipe would wait for a writer for ever.
std::optional<std::string> NotAFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto link = std::filesystem::symlink_status(path, ec);
    if (ec || link.type() == std::filesystem::file_type::not_found) return std::nullopt;
    const auto target = std::filesystem::status(path, ec);
    if (target.type() == std::filesystem::file_type::not_found) return "it is a link to nothing";
    if (target.type() == std::filesystem::file_type::directory) return "it is a folder";
    if (target.type() != std::filesystem::file_type::regular) return "it is not a regular file";
    return std::nullopt;
}

// The lock "<path>.lock" around opening a profile: shared while it is opened, exclusive while a corrupt
// one is moved aside and replaced, so that no process opens the files half moved, and of several
// finding the file corrupt at once one replaces it and the others open the fresh file. Best effort:
// where the lock file cannot be made, opening goes on without it.
class OpenLock {
  public:
    explicit OpenLock(const std::filesystem::path& path)
        : fd_(open(WithSuffix(path, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ >= 0) flock(fd_, LOCK_SH);
    }
    ~OpenLock() {
        if (fd_ >= 0) close(fd_);  // closing releases the lock
    }
    OpenLock(const OpenLock&) = delete;
    OpenLock& operator=(const OpenLock&) = delete;

    // Not atomic: the shared lock is let go first, so the file must be looked at again after.
    void MakeExclusive() {
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }

  private:
    int fd_;
};

}  // namespace

struct Store::Impl {
    Database db;
    std::filesystem::path path;
    Statement begin, commit, rollback;
    Statement select, upsert, add, remove, removeAll, list;
    // Open WriteTogether calls; while above 0 every write joins their transaction instead of its own.
    int together = 0;
    bool togetherFailed = false;

    // Opens `name` (a file path, or ":memory:") for reading and writing, creating the schema in an empty
    // database. An existing file must have passed Inspect first.
    OpenStatus Open(const std::string& name, std::string& error);
    // Opens the existing file `name` read-only and checks that it holds a sound store or nothing at all.
    // It must not write: a read-write connection would convert, checkpoint into or delete the journal
    // files of a file that is not ours. (SQLite may still rebuild the -shm index, which holds no data.)
    OpenStatus Inspect(const std::string& name, std::string& error);
    OpenStatus Connect(const std::string& name, int flags, std::string& error);
    OpenStatus CreateSchemaIfEmpty(std::string& error);
    OpenStatus Fail(int rc, std::string& error) const;
    std::optional<std::string> QueryText(const char* sql, int& rc);
    Statement Prepare(const char* sql, int& rc);

    // Steps the lookup of `key`; on a row, its value is column 1 until `select` is reset.
    ValueType Find(std::string_view key);
    // The number under `key` when it holds `type` as a whole number within [lowest, highest]. A value
    // of that type out of the range is corrupt: it is removed with a log line naming `what` it should be.
    std::optional<std::int64_t> FindNumber(std::string_view key, ValueType type, std::int64_t lowest,
                                           std::int64_t highest, std::string_view what);
    // Runs `write` as its own transaction; `bound` is the result of binding its parameters.
    bool Write(sqlite3_stmt* write, int bound, std::string_view action, std::optional<std::string_view> key);
    // One log line: what could not be done, to which key (if one), where and why.
    void LogError(std::string_view action, std::optional<std::string_view> key) const;
};

OpenStatus Store::Impl::Fail(int rc, std::string& error) const {
    error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
    return StatusOf(rc);
}

std::optional<std::string> Store::Impl::QueryText(const char* sql, int& rc) {
    Statement statement = Prepare(sql, rc);
    if (!statement) return std::nullopt;
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return std::nullopt;
    rc = SQLITE_OK;
    return std::string(ColumnText(statement.get(), 0));
}

Statement Store::Impl::Prepare(const char* sql, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
}

OpenStatus Store::Impl::Connect(const std::string& name, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) return Fail(rc, error);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    return OpenStatus::Ok;
}

OpenStatus Store::Impl::Inspect(const std::string& name, std::string& error) {
    if (OpenStatus status = Connect(name, SQLITE_OPEN_READONLY, error); status != OpenStatus::Ok)
        return status;
    int rc = SQLITE_OK;
    std::optional<std::string> id = QueryText("PRAGMA application_id", rc);
    std::optional<std::string> version = id ? QueryText("PRAGMA user_version", rc) : std::nullopt;
    std::optional<std::string> objects =
        version ? QueryText("SELECT count(*) FROM sqlite_schema", rc) : std::nullopt;
    if (!objects) return Fail(rc, error);
    bool ours = *id == std::to_string(kApplicationId) && *version == std::to_string(kSchemaVersion);
    bool empty = *id == "0" && *version == "0" && *objects == "0";
    if (!ours && !empty) {
        error =
            fmt::format("another program's database: application id {}, version {}, {} tables and indexes",
                        *id, *version, *objects);
        return OpenStatus::NotAStore;
    }
    if (ours) {
        Statement foreign = Prepare(kCountForeignObjects, rc);
        if (foreign) rc = BindText(foreign.get(), 1, kCreateTable);
        if (rc == SQLITE_OK) rc = sqlite3_step(foreign.get());
        if (rc != SQLITE_ROW) return Fail(rc, error);
        if (sqlite3_column_int(foreign.get(), 0) != 0 || *objects != "1") {
            error = fmt::format("not the profile's table ({} tables and indexes, {} unknown)", *objects,
                                sqlite3_column_int(foreign.get(), 0));
            return OpenStatus::NotAStore;
        }
    }
    std::optional<std::string> check = QueryText("PRAGMA quick_check", rc);
    if (!check) return Fail(rc, error);
    if (*check != "ok") {
        error = "damaged: " + *check;
        return OpenStatus::NotAStore;
    }
    return OpenStatus::Ok;
}

OpenStatus Store::Impl::CreateSchemaIfEmpty(std::string& error) {
    // Decided under the write lock, in case another process is creating the same file.
    int rc = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::optional<std::string> objects;
    if (rc == SQLITE_OK) objects = QueryText("SELECT count(*) FROM sqlite_schema", rc);
    if (objects == "0") rc = sqlite3_exec(db.get(), kCreateSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return OpenStatus::Ok;
    OpenStatus status = Fail(rc, error);
    if (!sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return status;
}

OpenStatus Store::Impl::Open(const std::string& name, std::string& error) {
    if (OpenStatus status = Connect(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        status != OpenStatus::Ok) {
        return status;
    }
    int rc = sqlite3_exec(db.get(), kJournalPragmas, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, error);
    if (OpenStatus status = CreateSchemaIfEmpty(error); status != OpenStatus::Ok) return status;

    struct {
        Statement& statement;
        const char* sql;
    } statements[] = {
        {begin, "BEGIN IMMEDIATE"},
        {commit, "COMMIT"},
        {rollback, "ROLLBACK"},
        {select, "SELECT type, value FROM prefs WHERE key = ?1"},
        {upsert,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
         " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        // A stored int that is no 32-bit int (hand-edited) counts as 0, as a missing key does.
        {add,
         "INSERT INTO prefs (key, type, value) VALUES (?1, 1, max(min(?2, 2147483647), -2147483648))"
         " ON CONFLICT (key) DO UPDATE SET type = 1, value = max(min(?2 + CASE WHEN type = 1 AND"
         " typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647 THEN value ELSE 0 END,"
         " 2147483647), -2147483648)"},
        {remove, "DELETE FROM prefs WHERE key = ?1"},
        {removeAll, "DELETE FROM prefs"},
        {list, "SELECT key, type FROM prefs ORDER BY key"},
    };
    for (auto& [statement, sql] : statements) {
        statement = Prepare(sql, rc);
        if (rc != SQLITE_OK) {
            // Our id and version but not our table: not a store all the same.
            Fail(rc, error);
            return OpenStatus::NotAStore;
        }
    }
    return OpenStatus::Ok;
}

ValueType Store::Impl::Find(std::string_view key) {
    int rc = BindText(select.get(), 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select.get());
    if (rc == SQLITE_ROW) return ColumnType(select.get(), 0);
    if (rc != SQLITE_DONE) LogError("read", key);
    return ValueType::None;
}

std::optional<std::int64_t> Store::Impl::FindNumber(std::string_view key, ValueType type, std::int64_t lowest,
                                                    std::int64_t highest, std::string_view what) {
    {
        ResetOnExit reset(select.get());
        if (Find(key) != type) return std::nullopt;
        // The storage class first: reading the value as a number may convert it.
        const bool whole = sqlite3_column_type(select.get(), 1) == SQLITE_INTEGER;
        const std::int64_t value = sqlite3_column_int64(select.get(), 1);
        if (whole && value >= lowest && value <= highest) return value;
        Log("store: \"{}\" in {} holds {}, which is no {}: the value is corrupt and is reset", key,
            path.empty() ? "memory" : path.string(), ColumnText(select.get(), 1), what);
    }
    Write(remove.get(), BindText(remove.get(), 1, key), "reset", key);
    return std::nullopt;
}

bool Store::Impl::Write(sqlite3_stmt* write, int bound, std::string_view action,
                        std::optional<std::string_view> key) {
    ResetOnExit resetWrite(write), resetBegin(begin.get()), resetCommit(commit.get());
    if (together > 0) {
        // Part of a WriteTogether: a failure (or a transaction SQLite ended itself) fails the whole.
        if (togetherFailed) return false;
        if (bound == SQLITE_OK && !sqlite3_get_autocommit(db.get()) && sqlite3_step(write) == SQLITE_DONE)
            return true;
        LogError(action, key);
        togetherFailed = true;
        return false;
    }
    if (bound != SQLITE_OK || sqlite3_step(begin.get()) != SQLITE_DONE) {
        LogError(action, key);
        return false;
    }
    if (sqlite3_step(write) == SQLITE_DONE && sqlite3_step(commit.get()) == SQLITE_DONE) return true;
    LogError(action, key);
    // A failed statement or commit can leave the transaction open; SQLite may also have ended it.
    if (!sqlite3_get_autocommit(db.get())) {
        sqlite3_step(rollback.get());
        sqlite3_reset(rollback.get());
    }
    return false;
}

void Store::Impl::LogError(std::string_view action, std::optional<std::string_view> key) const {
    std::string where = path.empty() ? "memory" : path.string();
    if (key) {
        Log("store: could not {} \"{}\" in {}: {}", action, *key, where, sqlite3_errmsg(db.get()));
    } else {
        Log("store: could not {} in {}: {}", action, where, sqlite3_errmsg(db.get()));
    }
}

std::string_view ValueTypeName(ValueType type) {
    switch (type) {
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::String:
            return "string";
        case ValueType::None:
            break;
    }
    return "none";
}

std::filesystem::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "longshot";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : "";
    }
    return std::filesystem::path(home) / ".local" / "share" / "longshot";
}

Store::Store(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
Store::~Store() = default;

std::unique_ptr<Store> Store::OpenMemory() {
    auto impl = std::make_unique<Impl>();
    std::string error;
    if (impl->Open(":memory:", error) != OpenStatus::Ok) {
        // Only an out-of-memory SQLite gets here; a store that fails every call still keeps the game going.
        Log("store: could not create a memory store: {}", error);
    }
    return std::unique_ptr<Store>(new Store(std::move(impl)));
}

std::unique_ptr<Store> Store::OpenFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (std::optional<std::string> why = NotAFile(path)) {
        Log("store: could not open {} ({}); the profile is not being kept: it lives in memory for this run",
            path.string(), *why);
        return OpenMemory();
    }

    std::string error;
    std::unique_ptr<Impl> impl;
    // Inspects, then opens; a file found corrupt is looked at again under the exclusive lock, since
    // another process may have replaced it in the meantime.
    auto openChecked = [&] {
        error.clear();
        OpenStatus status = OpenStatus::Ok;
        if (std::filesystem::exists(path, ec)) status = Impl().Inspect(path.string(), error);
        impl = std::make_unique<Impl>();
        impl->path = path;
        if (status == OpenStatus::Ok) status = impl->Open(path.string(), error);
        if (status != OpenStatus::Ok) impl.reset();  // closes the file before it is moved
        return status;
    };
    OpenLock lock(path);
    OpenStatus status = openChecked();
    if (status == OpenStatus::Ok) return std::unique_ptr<Store>(new Store(std::move(impl)));
    if (status == OpenStatus::NotAStore) {
        lock.MakeExclusive();
        status = openChecked();
        if (status == OpenStatus::Ok) return std::unique_ptr<Store>(new Store(std::move(impl)));
    }

    if (status == OpenStatus::Unavailable) {
        Log("store: could not open {} ({}); the profile is not being kept: it lives in memory for this run",
            path.string(), error);
        return OpenMemory();
    }
    std::string moveError;
    std::optional<std::filesystem::path> aside = MoveAside(path, moveError);
    if (!aside) {
        Log("store: {} cannot be read as a store ({}) and could not be moved aside ({}); the profile is not "
            "being kept: it lives in memory for this run",
            path.string(), error, moveError);
        return OpenMemory();
    }
    impl = std::make_unique<Impl>();
    impl->path = path;
    std::string freshError;
    if (impl->Open(path.string(), freshError) != OpenStatus::Ok) {
        Log("store: {} cannot be read as a store ({}); moved it to {}, but a fresh store could not be made "
            "({}); the profile is not being kept: it lives in memory for this run",
            path.string(), error, aside->string(), freshError);
        return OpenMemory();
    }
    Log("store: {} cannot be read as a store ({}); moved it to {} and started a fresh profile", path.string(),
        error, aside->string());
    return std::unique_ptr<Store>(new Store(std::move(impl)));
}

std::int32_t Store::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const std::optional<std::int64_t> value =
        impl->FindNumber(key, ValueType::Int, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max(), "32-bit int");
    return value ? static_cast<std::int32_t>(*value) : defaultValue;
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
    // Floats are kept as their bit pattern: SQLite turns NaN into NULL and may fold -0.0 into 0.
    const std::optional<std::int64_t> bits = impl->FindNumber(
        key, ValueType::Float, 0, std::numeric_limits<std::uint32_t>::max(), "32-bit float's bit pattern");
    return bits ? BitsToFloat(static_cast<std::uint32_t>(*bits)) : defaultValue;
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    ResetOnExit reset(impl->select.get());
    if (impl->Find(key) != ValueType::String) return std::string(defaultValue);
    return std::string(ColumnText(impl->select.get(), 1));
}

ValueType Store::TypeOf(std::string_view key) const {
    ResetOnExit reset(impl->select.get());
    return impl->Find(key);
}

bool Store::HasKey(std::string_view key) const { return TypeOf(key) != ValueType::None; }

bool Store::SetInt(std::string_view key, std::int32_t value) {
    sqlite3_stmt* upsert = impl->upsert.get();
    int rc = BindUpsert(upsert, key, ValueType::Int);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(upsert, 3, value);
    return impl->Write(upsert, rc, "store the int", key);
}

bool Store::AddInt(std::string_view key, std::int64_t delta) {
    sqlite3_stmt* add = impl->add.get();
    int rc = BindText(add, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(add, 2, delta);
    return impl->Write(add, rc, "add to the int", key);
}

bool Store::SetFloat(std::string_view key, float value) {
    sqlite3_stmt* upsert = impl->upsert.get();
    int rc = BindUpsert(upsert, key, ValueType::Float);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(upsert, 3, FloatToBits(value));
    return impl->Write(upsert, rc, "store the float", key);
}

bool Store::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* upsert = impl->upsert.get();
    int rc = BindUpsert(upsert, key, ValueType::String);
    if (rc == SQLITE_OK) rc = BindText(upsert, 3, value);
    return impl->Write(upsert, rc, "store the string", key);
}

bool Store::DeleteKey(std::string_view key) {
    return impl->Write(impl->remove.get(), BindText(impl->remove.get(), 1, key), "delete", key);
}

bool Store::DeleteAll() {
    return impl->Write(impl->removeAll.get(), SQLITE_OK, "delete every key", std::nullopt);
}

bool Store::WriteTogether(const std::function<void()>& writes) {
    Impl& store = *impl;
    if (store.together > 0) {
        ++store.together;
        writes();
        --store.together;
        return !store.togetherFailed;
    }
    ResetOnExit resetBegin(store.begin.get()), resetCommit(store.commit.get());
    if (sqlite3_step(store.begin.get()) != SQLITE_DONE) {
        store.LogError("begin writing several values together", std::nullopt);
        return false;
    }
    store.together = 1;
    store.togetherFailed = false;
    writes();
    store.together = 0;
    if (!store.togetherFailed && sqlite3_step(store.commit.get()) == SQLITE_DONE) return true;
    if (!store.togetherFailed) store.LogError("write several values together", std::nullopt);
    if (!sqlite3_get_autocommit(store.db.get())) {
        sqlite3_step(store.rollback.get());
        sqlite3_reset(store.rollback.get());
    }
    return false;
}

std::vector<StoreKey> Store::Keys() const {
    sqlite3_stmt* list = impl->list.get();
    ResetOnExit reset(list);
    std::vector<StoreKey> keys;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        keys.push_back({std::string(ColumnText(list, 0)), ColumnType(list, 1)});
    }
    if (rc != SQLITE_DONE) impl->LogError("list the keys", std::nullopt);
    return keys;
}

const std::filesystem::path& Store::Path() const { return impl->path; }

std::int64_t Store::ChangeCount() const { return sqlite3_total_changes64(impl->db.get()); }

}  // namespace ls
