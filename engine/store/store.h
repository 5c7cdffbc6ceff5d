#pragma once
// The persistent key/value store that holds the player's profile: 32-bit ints, 32-bit floats and strings
// by key, kept in one SQLite file in the user's data folder (or in memory for tests).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ls {

/// The type a key currently holds. `None` means the key is missing.
enum class ValueType : std::uint8_t { None = 0, Int = 1, Float = 2, String = 3 };

/// Lower-case name of a value type ("none", "int", "float", "string"), for tools and log lines.
std::string_view ValueTypeName(ValueType type);

/// One stored key and the type of its value, as listed by `Store::Keys`.
struct StoreKey {
    std::string key;
    ValueType type = ValueType::None;
};

/// File name of the player's profile inside the data folder.
inline constexpr std::string_view kProfileFileName = "profile.db";

/// The user's data folder: $XDG_DATA_HOME/longshot when XDG_DATA_HOME is an absolute path, else
/// ~/.local/share/longshot. Not created here. The executable's --data-dir replaces it.
std::filesystem::path DefaultDataDir();

/// A persistent key/value store. A key holds one value of one type at a time; setting a value of another
/// type replaces it. A getter returns its default when the key is missing or holds another type (an int
/// key read with GetFloat gives the default, it is not converted). Keys are arbitrary byte strings
/// (empty, embedded NULs and any text are fine) compared byte by byte.
///
/// Every setter is its own transaction: once it returns true the value survives the process being
/// killed. (The file uses SQLite's WAL journal with synchronous=NORMAL, so a power cut may lose the last
/// few writes, never the file.) Nothing throws: an I/O error writes one log line, a setter then returns
/// false and leaves the old value, a getter returns its default.
///
/// There is no cache: every getter is a query (a few microseconds on a file, no allocation but the
/// returned string), so a value written by another store on the same file is seen at once. Read values
/// when a scene or an event needs them rather than every frame.
///
/// Main thread only; not thread-safe. Other processes (the `prefs` tool) may use the same file at the
/// same time; a writer waits up to half a second for another's lock before giving up.
class Store {
  public:
    /// Opens the store in `path`, creating the file and its parent folders if needed, after reading the
    /// whole file once to check it (about a millisecond for a profile). A file that cannot be read as a
    /// store (not a database, damaged, or another program's database) is renamed aside to
    /// "<path>.corrupt-YYYYMMDD-HHMMSS[-n]" (UTC) together with its -wal and -shm files, a fresh empty
    /// store starts in `path`, and one log line names both files; processes that find the same file
    /// corrupt at once take turns (a lock on "<path>.lock", which stays beside the profile), so one
    /// moves it aside and the others open its fresh file. When the file cannot be opened at all (no
    /// permission, read-only, a folder, a pipe or a link to nothing in the way) one log line says that the
    /// profile is not being kept, and the store lives in memory for this run with an empty Path(); the file
    /// is left untouched. Never returns null.
    static std::unique_ptr<Store> OpenFile(const std::filesystem::path& path);

    /// A fresh, empty store in memory with the same behaviour as a file store; gone when destroyed.
    static std::unique_ptr<Store> OpenMemory();

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// The int stored under `key`, or `defaultValue` when the key is missing or holds another type. A
    /// stored int that is no 32-bit int (a hand-edited 2147483648, or text under an int) is corrupt: it is
    /// removed with a log line and reads as `defaultValue`, never wrapped.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    /// The float stored under `key` (bit for bit as set, NaN payloads and -0 included), or `defaultValue`
    /// when the key is missing or holds another type. A stored float that is no 32-bit pattern is
    /// corrupt and removed with a log line, as for ints.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The string stored under `key`, or `defaultValue` when the key is missing or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Stores an int under `key`, replacing any value of any type. True once it is durable.
    bool SetInt(std::string_view key, std::int32_t value);
    /// Adds `delta` to the int under `key` in one SQL update, stopping at the ends of the 32-bit range.
    /// A missing key, another type or a corrupt value counts as 0. Being one statement, adds from any
    /// number of processes on one file all count. True once it is durable.
    bool AddInt(std::string_view key, std::int64_t delta);
    /// Stores a float under `key`, replacing any value of any type. True once it is durable.
    bool SetFloat(std::string_view key, float value);
    /// Stores a string under `key`, replacing any value of any type. True once it is durable.
    bool SetString(std::string_view key, std::string_view value);

    /// The type `key` holds now, `ValueType::None` when it is missing.
    ValueType TypeOf(std::string_view key) const;
    /// True when `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// Removes `key`; a missing key is not an error. True once the removal is durable.
    bool DeleteKey(std::string_view key);
    /// Removes every key, leaving a fresh profile. True once the removal is durable.
    bool DeleteAll();
    /// Runs `writes` as one transaction: every setter it calls on this store joins it, and either all
    /// of them are durable when this returns true, or none is kept (a failed write, or the process
    /// killed half-way). Reads inside see the writes so far, and no other process writes in between,
    /// so a check and the writes it decides are one step. Calls inside `writes` nest into it.
    bool WriteTogether(const std::function<void()>& writes);
    /// Every stored key with its type, sorted byte by byte. Allocates; meant for tools, not for frames.
    std::vector<StoreKey> Keys() const;

    /// The file this store lives in; empty for a memory store (including the fallback of OpenFile).
    const std::filesystem::path& Path() const;
    /// How many rows this store's writes have changed since it opened: it moves with every write that
    /// changed something, so a caller that copies the file elsewhere knows when to copy it again.
    std::int64_t ChangeCount() const;

  private:
    struct Impl;
    explicit Store(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace ls
