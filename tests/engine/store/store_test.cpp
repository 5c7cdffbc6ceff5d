/*
 * Exercises ls::Store both in memory and over an SQLite file. The parameterised cases open either
 * backend through one Open method and share a table of awkward keys and values, written by
 * SetEntry and checked by ExpectEntry. The file-only cases put something unusual in the profile's
 * place, open it, and then check the values, the files left in the folder and the captured log.
 * Others fork writers that are killed or that race each other, and the parent reads back what they
 * stored. A LogCapture is usually declared just before the step under test, so the lines counted
 * belong to that step.
 */
#include "engine/store/store.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/log.h"

namespace ls {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        // mkdtemp replaces the X characters in place, so it needs a writable string; the name it
        // picks is unique, which keeps tests running at the same time apart.
        std::string pattern = (fs::temp_directory_path() / "ls-store-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The error_code overload reports a failed removal without throwing, as an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// A file that cannot be opened reads as an empty string, so callers that depend on the contents
// compare them or check the size.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes can be read by whoever opens the file next.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The same size and seed give the same bytes again, which lets a test rebuild the expected
// contents instead of keeping them. Each byte is the low eight bits of one draw.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// Compares floats by pattern, because == would call 0.0f and -0.0f equal (0x00000000 and
// 0x80000000) and no NaN equal to itself.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

using Value = std::variant<std::int32_t, float, std::string>;

struct Entry {
    std::string key;
    Value value;
};

// Values at the edges of each type, under keys that SQL, text encodings or C strings could get wrong.
const std::vector<Entry>& Entries() {
    // The keys must all differ, since tests compare Keys().size() with the size of this table. The
    // s suffix on "k\0tail" matters for that: without it the string would end at the zero byte and
    // become a second "k".
    static const std::vector<Entry> entries = {
        {"Cash", std::int32_t{120}},
        {"Min", std::numeric_limits<std::int32_t>::min()},
        {"Max", std::numeric_limits<std::int32_t>::max()},
        {"MinusOne", std::int32_t{-1}},
        {"", std::int32_t{7}},
        {"k", std::int32_t{1}},
        {"K", std::int32_t{2}},
        {"k\0tail"s, std::int32_t{3}},
        {"'; DELETE FROM prefs; --", std::int32_t{4}},
        {"Sensitivity", 0.1f},
        {"NegativeZero", -0.0f},
        {"Tiny", 1e-7f},
        {"Denormal", std::numeric_limits<float>::denorm_min()},
        {"Largest", std::numeric_limits<float>::max()},
        {"Infinity", -std::numeric_limits<float>::infinity()},
        {"NanPayload", std::bit_cast<float>(0x7fc12345u)},
        {"NegativeNan", std::bit_cast<float>(0xffc00001u)},
        {"PlayerName", "Vantrel"s},
        {"Empty", ""s},
        {"Quotes", "It's \"quoted\" \\ back"s},
        {"Sql", "Robert'); DROP TABLE prefs;--"s},
        {"Unicode", "ñandú 日本語 🎯"s},
        {"名前", "名"s},
        {"Nul", "a\0b"s},
        {"LooksLikeInt", "12"s},
        {"Long", std::string(100000, 'x')},
    };
    return entries;
}

bool SetEntry(Store& store, const Entry& entry) {
    // The lambda is instantiated once for each type in the variant, and `if constexpr` leaves a
    // single return in each, so a value reaches the setter of its own type with no conversion on
    // the way.
    return std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::int32_t>) return store.SetInt(entry.key, value);
            if constexpr (std::is_same_v<T, float>) return store.SetFloat(entry.key, value);
            if constexpr (std::is_same_v<T, std::string>) return store.SetString(entry.key, value);
        },
        entry.value);
}

void ExpectEntry(const Store& store, const Entry& entry) {
    SCOPED_TRACE("key \"" + entry.key + "\"");
    if (auto* i = std::get_if<std::int32_t>(&entry.value)) {
        // The type is checked besides the value because a getter answers its default when the key
        // is missing. NumberedEntry(33), for one, stores -99, the very default used on the next
        // line; only the type tells that value from an absent key.
        EXPECT_EQ(store.TypeOf(entry.key), ValueType::Int);
        EXPECT_EQ(store.GetInt(entry.key, -99), *i);
    } else if (auto* f = std::get_if<float>(&entry.value)) {
        EXPECT_EQ(store.TypeOf(entry.key), ValueType::Float);
        EXPECT_EQ(Bits(store.GetFloat(entry.key, 9.0f)), Bits(*f));
    } else {
        EXPECT_EQ(store.TypeOf(entry.key), ValueType::String);
        EXPECT_EQ(store.GetString(entry.key, "default"), std::get<std::string>(entry.value));
    }
}

enum class Backend { Memory, File };

// GoogleTest finds this by argument-dependent lookup and prints the backend's name in place of a
// bare number.
void PrintTo(Backend backend, std::ostream* out) { *out << (backend == Backend::Memory ? "Memory" : "File"); }

// Every behaviour but persistence holds for both kinds of store.
class StoreTest : public testing::TestWithParam<Backend> {
  protected:
    std::unique_ptr<Store> Open() {
        return GetParam() == Backend::Memory ? Store::OpenMemory() : Store::OpenFile(dir.path / "profile.db");
    }
    // A store opened in a test body is a local there, so it is closed before this member removes
    // the folder.
    TempDir dir;
    LogCapture log;
};

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, testing::Values(Backend::Memory, Backend::File),
                         [](const auto& info) { return info.param == Backend::Memory ? "Memory" : "File"; });

// Every entry is written before the first is read, so a write that disturbs a neighbouring key,
// such as "K" over "k", is caught.
TEST_P(StoreTest, EveryTypeRoundTripsExactly) {
    auto store = Open();
    for (const Entry& entry : Entries()) EXPECT_TRUE(SetEntry(*store, entry)) << entry.key;
    for (const Entry& entry : Entries()) ExpectEntry(*store, entry);
    EXPECT_EQ(store->Keys().size(), Entries().size());
    EXPECT_TRUE(log.lines.empty());
}

// A getter does not convert between types: the string "12" read by GetInt gives the caller's
// default -1, not 12.
TEST_P(StoreTest, MissingKeysAndOtherTypesReadAsTheDefault) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("FirstRun"), 0);
    EXPECT_EQ(store->GetInt("FirstRun", 5), 5);
    EXPECT_EQ(Bits(store->GetFloat("Sensitivity")), Bits(0.0f));
    EXPECT_EQ(store->GetString("PlayerName"), "");
    EXPECT_EQ(store->GetString("LastChestOpen", "0"), "0");
    EXPECT_EQ(store->TypeOf("FirstRun"), ValueType::None);

    store->SetInt("Int", 3);
    store->SetFloat("Float", 2.5f);
    store->SetString("String", "12");
    EXPECT_EQ(store->GetFloat("Int", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("Int", "d"), "d");
    EXPECT_EQ(store->GetInt("Float", -1), -1);
    EXPECT_EQ(store->GetString("Float", "d"), "d");
    EXPECT_EQ(store->GetInt("String", -1), -1);
    EXPECT_EQ(store->GetFloat("String", -1.0f), -1.0f);
}

// A key has one value at a time whatever its type. After four writes there is still a single key,
// listed with the type written last.
TEST_P(StoreTest, SettingAnotherTypeReplacesTheValue) {
    auto store = Open();
    store->SetInt("Quality", 4);
    store->SetString("Quality", "high");
    EXPECT_EQ(store->TypeOf("Quality"), ValueType::String);
    EXPECT_EQ(store->GetInt("Quality", -1), -1);
    store->SetFloat("Quality", 0.5f);
    EXPECT_EQ(store->GetString("Quality", "gone"), "gone");
    EXPECT_EQ(store->GetFloat("Quality"), 0.5f);
    store->SetInt("Quality", 2);
    EXPECT_EQ(store->GetInt("Quality"), 2);

    std::vector<StoreKey> keys = store->Keys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].type, ValueType::Int);
}

TEST_P(StoreTest, HasDeleteAndDeleteAll) {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("Cash"));
    // Zero is also GetInt's default, so only HasKey can tell this stored value from a missing one.
    store->SetInt("Cash", 0);
    store->SetString("PlayerName", "Vantrel");
    EXPECT_TRUE(store->HasKey("Cash"));

    EXPECT_TRUE(store->DeleteKey("Cash"));
    EXPECT_FALSE(store->HasKey("Cash"));
    EXPECT_EQ(store->GetInt("Cash", 9), 9);
    EXPECT_EQ(store->GetString("PlayerName"), "Vantrel");
    // Deleting a key that was never set counts as success, as the key is absent afterwards either
    // way.
    EXPECT_TRUE(store->DeleteKey("NeverSet"));

    store->SetFloat("Sensitivity", 5.0f);
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_FALSE(store->HasKey("PlayerName"));
    // Writes again after DeleteAll to show that the store stays usable once emptied.
    EXPECT_TRUE(store->SetInt("FirstRun", 3));
    EXPECT_EQ(store->GetInt("FirstRun"), 3);
    EXPECT_TRUE(log.lines.empty());
}

TEST_P(StoreTest, KeysAreSortedByteByByteWithTheirTypes) {
    auto store = Open();
    store->SetInt("UnlockPlayer2", 3);
    store->SetString("b", "x");
    store->SetInt("UnlockPlayer10", 3);
    store->SetFloat("a", 1.0f);
    store->SetInt("", 1);
    store->SetInt("é", 1);
    store->SetInt("B", 1);

    std::vector<std::pair<std::string, ValueType>> listed;
    for (const StoreKey& key : store->Keys()) listed.emplace_back(key.key, key.type);
    // Order by byte value: capitals come before small letters (B is 0x42, a is 0x61), the two-byte
    // é starts at 0xC3 and comes last, and UnlockPlayer10 precedes UnlockPlayer2 because '1' is
    // below '2'.
    std::vector<std::pair<std::string, ValueType>> expected = {
        {"", ValueType::Int},
        {"B", ValueType::Int},
        {"UnlockPlayer10", ValueType::Int},
        {"UnlockPlayer2", ValueType::Int},
        {"a", ValueType::Float},
        {"b", ValueType::String},
        {"é", ValueType::Int},
    };
    EXPECT_EQ(listed, expected);
}

TEST(StoreFile, ValuesSurviveReopening) {
    TempDir dir;
    // Neither "nested" nor "data" exists yet, so OpenFile has to create the folders above the
    // profile.
    fs::path path = dir.path / "nested" / "data" / "profile.db";
    {
        auto store = Store::OpenFile(path);
        EXPECT_EQ(store->Path(), path);
        for (const Entry& entry : Entries()) EXPECT_TRUE(SetEntry(*store, entry)) << entry.key;
        // Set and then deleted before closing, so the reopened file also has to remember a
        // deletion.
        store->SetInt("Deleted", 1);
        store->DeleteKey("Deleted");
    }
    LogCapture log;
    auto store = Store::OpenFile(path);
    for (const Entry& entry : Entries()) ExpectEntry(*store, entry);
    EXPECT_FALSE(store->HasKey("Deleted"));
    EXPECT_EQ(store->Keys().size(), Entries().size());
    EXPECT_TRUE(log.lines.empty());
}

// Both stores stay open throughout, so a value or a deletion remembered by one of them and not
// read from the file again would show up as stale.
TEST(StoreFile, TwoStoresOnOneFileSeeEachOthersWrites) {
    TempDir dir;
    auto game = Store::OpenFile(dir.path / "profile.db");
    auto tool = Store::OpenFile(dir.path / "profile.db");
    game->SetInt("Cash", 100);
    EXPECT_EQ(tool->GetInt("Cash"), 100);
    tool->SetString("PlayerName", "Vantrel");
    tool->DeleteKey("Cash");
    EXPECT_EQ(game->GetString("PlayerName"), "Vantrel");
    EXPECT_FALSE(game->HasKey("Cash"));
}

// The value written as the n-th write of the durability test, so any key found can be checked.
Entry NumberedEntry(int n) {
    // Both key and value follow from the number alone, so a key read back is enough to work out
    // what it must hold: 6 gives "n6" with -18, and 5 gives "n5" with the text "value 5 it's".
    std::string key = "n" + std::to_string(n);
    switch (n % 3) {
        case 0:
            return {key, std::int32_t{n * -3}};
        case 1:
            return {key, static_cast<float>(n) * 0.37f};
        default:
            return {key, "value " + std::to_string(n) + " it's"};
    }
}

// Writes numbered values from `first` on, reporting each on `report` once its setter has returned;
// also keeps "Counter" at the last number written. Never returns.
[[noreturn]] void WriteUntilKilled(const fs::path& path, int first, int report) {
    auto store = Store::OpenFile(path);
    for (int n = first;; ++n) {
        // The order carries the test: entry first, Counter second, report last. A kill between
        // these steps can leave stored values that were not reported, but not a report whose
        // values were not stored.
        bool stored = SetEntry(*store, NumberedEntry(n)) && store->SetInt("Counter", n);
        // _exit leaves without running the exit handlers and flushing the buffers that the fork
        // copied from the test process. The parent sees a normal exit instead of a signal and
        // fails the round.
        if (!stored || write(report, &n, sizeof n) != sizeof n) _exit(2);
    }
}

// Each round forks a writer, kills it with SIGKILL, reopens the same file and checks everything
// reported so far, not just this round's numbers. The profile is carried from round to round, so
// it has to survive all 25 kills in a row.
TEST(StoreFile, EveryReportedWriteSurvivesSigkill) {
    TempDir dir;
    fs::path path = dir.path / "profile.db";
    std::mt19937 rng(1234);
    int lastReported = -1;
    std::vector<int> reported;
    constexpr int kKills = 25;
    // Gives every round its own range of numbers (round 3 starts at 3,000,000), so a later writer
    // does not overwrite the keys of an earlier one.
    constexpr int kNumbersPerRound = 1'000'000;
    for (int round = 0; round < kKills; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        int first = round * kNumbersPerRound;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            // Does not return, which keeps the child from running on into the parent's half of the
            // loop.
            WriteUntilKilled(path, first, pipeEnds[1]);
        }
        // With the parent's copy of the write end closed, the pipe reports its end as soon as the
        // writer dies, instead of leaving the parent to wait out the ten-second limit.
        close(pipeEnds[1]);

        // Kill after a random number of reports plus a random pause, so the kill lands anywhere in a write.
        int reportsBeforeKill = std::uniform_int_distribution<int>(0, 40)(rng);
        // Takes one number from the pipe and gives false on a timeout, at end of file or on a
        // short read. At the end poll still reports the pipe as ready, and it is the read of 0
        // bytes that tells.
        auto readReport = [&](int timeoutMs) {
            pollfd ready{pipeEnds[0], POLLIN, 0};
            int n = 0;
            if (poll(&ready, 1, timeoutMs) != 1 || read(pipeEnds[0], &n, sizeof n) != sizeof n) return false;
            reported.push_back(n);
            lastReported = n;
            return true;
        };
        bool childAlive = true;
        for (int i = 0; i < reportsBeforeKill && childAlive; ++i) childAlive = readReport(10'000);
        usleep(std::uniform_int_distribution<useconds_t>(0, 400)(rng));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting comes before draining: once the child is gone no report can be added, so reading
        // with no timeout until it fails collects all that were left in the pipe. Those writes
        // were reported and must survive too.
        waitpid(child, &status, 0);
        while (readReport(0)) {
        }
        close(pipeEnds[0]);
        // Checked only after the child has been waited for and the pipe closed, so a failure here
        // leaves no process or descriptor behind.
        ASSERT_TRUE(childAlive) << "the writer stopped reporting in round " << round;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed in round " << round;

        LogCapture log;
        auto store = Store::OpenFile(path);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        for (int n : reported) ExpectEntry(*store, NumberedEntry(n));
        // Writes that were done but not yet reported must be whole too.
        for (const StoreKey& key : store->Keys()) {
            // Drops the leading "n" to recover the number, "n42" giving 42. Counter is the one key
            // not made that way and is left out.
            if (key.key != "Counter") ExpectEntry(*store, NumberedEntry(std::stoi(key.key.substr(1))));
        }
        // Counter may be ahead of the last report, as the kill can fall between storing it and
        // writing to the pipe. If nothing has been reported yet, both sides can be -1.
        EXPECT_GE(store->GetInt("Counter", -1), lastReported);
        // EXPECT failures do not end a test, so this stops at the first bad round rather than
        // repeating its failures in all later ones.
        if (testing::Test::HasFailure()) break;
    }
    // Keeps the test from passing on almost nothing: an average of 20 reports awaited over 25
    // rounds should give about 500.
    EXPECT_GT(reported.size(), 100u);
}

// The files in `dir` whose names start with `prefix`, sorted.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& file : fs::directory_iterator(dir)) {
        if (file.path().filename().string().starts_with(prefix)) found.push_back(file.path());
    }
    // Directory order is unspecified. Sorting also puts a file ahead of its own "-shm" and "-wal"
    // companions, whose names only add to its name, and the corrupt-file test takes the first
    // element on that ground.
    std::sort(found.begin(), found.end());
    return found;
}

// A real store of several pages.
std::string RealDatabase(const fs::path& scratch) {
    {
        // The inner scope closes the store before its file is read, so that the writes are in the
        // main file and not in a log beside it. The values alone take 300 * 200 = 60,000 bytes,
        // well over the ten pages (40,960 bytes) checked below.
        auto store = Store::OpenFile(scratch);
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = ReadBytes(scratch);
    EXPECT_GT(bytes.size(), 10u * 4096u);
    return bytes;
}

// A real store cut down to Numerator / Denominator of its bytes.
template <std::size_t Numerator, std::size_t Denominator>
std::string Truncated(const fs::path& scratch) {
    std::string bytes = RealDatabase(scratch);
    // Multiplies before dividing, since 1 / 10 in whole numbers is 0. A file of 65,536 bytes cut
    // to a tenth keeps 6,553, which ends inside its second page.
    return bytes.substr(0, bytes.size() * Numerator / Denominator);
}

// The first bytes of a real store, ending inside its 100-byte header.
std::string TruncatedHeader(const fs::path& scratch) { return RealDatabase(scratch).substr(0, 60); }

// A real store with one page in the middle overwritten, its size unchanged: only a full read finds it.
std::string DamagedPage(const fs::path& scratch) {
    // Replaces bytes 20,480 to 24,575, the sixth page, and leaves the header and the first page as
    // they were.
    return RealDatabase(scratch).replace(5 * 4096, 4096, RandomBytes(4096, 5));
}

// The result is a sound SQLite file, so nothing but its content, a table that is not the store's,
// shows that it is no profile.
std::string ForeignDatabase(const fs::path& scratch) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(scratch);
}

// Our id and version over a table of another shape (found by the profile fuzzer: a CHECK that refuses
// ints). It opened as a store whose every write failed; it is no store.
std::string OurIdWithAnotherTable(const fs::path& scratch) {
    // A check of the id and version alone would accept this file; the difference lies in the
    // table's definition.
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK (type "
                 "BETWEEN 2 AND 3),"
                 " value) WITHOUT ROWID; PRAGMA application_id = 1280537460; PRAGMA user_version = 1;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(scratch);
}

struct CorruptCase {
    const char* name;
    // A plain function pointer, which a lambda without captures converts to. That is why Truncated
    // takes its fraction as template arguments: there is no place to carry a value. The path given
    // is for building a database and is not the profile itself.
    std::string (*make)(const fs::path& scratch);
    // When set, random bytes are also written as the profile's -wal and -shm files before it is
    // opened.
    bool withCompanions;
};

// Test listings name the case, not the addresses in the struct.
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class StoreCorruptFile : public testing::TestWithParam<CorruptCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreCorruptFile,
    testing::Values(CorruptCase{"RandomBytes", [](const fs::path&) { return RandomBytes(8192, 1); }, false},
                    CorruptCase{"RandomBytesWithJournalFiles",
                                [](const fs::path&) { return RandomBytes(8192, 2); }, true},
                    CorruptCase{"TruncatedToHalf", Truncated<1, 2>, false},
                    CorruptCase{"TruncatedToATenth", Truncated<1, 10>, false},
                    CorruptCase{"TruncatedInsideTheHeader", TruncatedHeader, false},
                    CorruptCase{"DamagedPage", DamagedPage, false},
                    CorruptCase{"AnotherProgramsDatabase", ForeignDatabase, false},
                    CorruptCase{"OurIdWithAnotherTable", OurIdWithAnotherTable, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening a damaged profile must do three things: move the file aside with its bytes unchanged,
// start an empty store at the same path, and log one line naming both places. The second opening
// shows that this happens once and not at every start.
TEST_P(StoreCorruptFile, IsKeptAsideAndAFreshStoreStarts) {
    TempDir dir;
    fs::path path = dir.path / "profile.db";
    // The scratch database is in the same folder, but its name does not begin with "profile.db",
    // so the search for files moved aside passes it by.
    std::string bytes = GetParam().make(dir.path / "scratch.db");
    WriteBytes(path, bytes);
    std::string wal = RandomBytes(5000, 3);
    if (GetParam().withCompanions) {
        WriteBytes(dir.path / "profile.db-wal", wal);
        WriteBytes(dir.path / "profile.db-shm", RandomBytes(32768, 4));
    }

    LogCapture log;
    auto store = Store::OpenFile(path);
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_EQ(store->Path(), path);
    EXPECT_TRUE(store->SetInt("Cash", 100));

    // One set of files moved aside; SQLite may have added an empty -wal and -shm to it while reading.
    std::vector<fs::path> aside = FilesStartingWith(dir.path, "profile.db.corrupt-");
    ASSERT_FALSE(aside.empty());
    // The shortest of the names sorts first, so this is the database itself, and the loop below
    // accepts only its two companions besides it.
    fs::path moved = aside[0];
    for (const fs::path& file : aside) {
        EXPECT_TRUE(file == moved || file == moved.string() + "-wal" || file == moved.string() + "-shm")
            << file;
    }
    EXPECT_EQ(ReadBytes(moved), bytes);
    if (GetParam().withCompanions) {
        EXPECT_EQ(ReadBytes(moved.string() + "-wal"), wal);
        EXPECT_TRUE(fs::exists(moved.string() + "-shm"));  // an index SQLite rebuilds: moved, not kept as is
    }
    ASSERT_EQ(log.lines.size(), 1u);
    // The space after the path matters: the new name begins with the same text and goes on with
    // ".corrupt-", so without the space it would match on its own.
    EXPECT_NE(log.lines[0].find(path.string() + " "), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(moved.string()), std::string::npos) << log.lines[0];

    // The fresh file is a sound store from now on.
    store.reset();
    // The store was closed above and the log is emptied here, so the checks below see only what
    // the second opening does.
    log.lines.clear();
    store = Store::OpenFile(path);
    EXPECT_EQ(store->GetInt("Cash"), 100);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(FilesStartingWith(dir.path, "profile.db.corrupt-").size(), aside.size());
}

// The three files are moved aside in quick succession, so their names must differ even when there
// is hardly any time between them; a repeated name would overwrite an earlier file.
TEST(StoreFile, EachCorruptFileKeptAsideGetsItsOwnName) {
    TempDir dir;
    fs::path path = dir.path / "profile.db";
    LogCapture log;
    for (unsigned seed = 1; seed <= 3; ++seed) {
        WriteBytes(path, RandomBytes(4096, seed));
        // The returned store is destroyed at once, so the next round writes its bad bytes over a
        // profile that nobody has open.
        Store::OpenFile(path);
    }
    std::vector<fs::path> aside = FilesStartingWith(dir.path, "profile.db.corrupt-");
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    for (const fs::path& file : aside) contents.push_back(ReadBytes(file));
    // The names need not sort in the order of the seeds, so both lists are sorted by content
    // before they are compared.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {RandomBytes(4096, 1), RandomBytes(4096, 2), RandomBytes(4096, 3)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(StoreFile, UnopenablePathLeavesItAloneAndKeepsTheProfileInMemory) {
    TempDir dir;
    fs::path path = dir.path / "profile.db";
    fs::create_directory(path);
    LogCapture log;
    auto store = Store::OpenFile(path);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path.string()), std::string::npos) << log.lines[0];
    // An empty path is how a caller learns that the values live in memory only; reads and writes
    // go on working as usual.
    EXPECT_TRUE(store->Path().empty());
    EXPECT_TRUE(store->SetInt("Cash", 5));
    EXPECT_EQ(store->GetInt("Cash"), 5);
    EXPECT_TRUE(fs::is_directory(path));
    // A folder is not taken for a corrupt profile, so nothing is moved aside.
    EXPECT_TRUE(FilesStartingWith(dir.path, "profile.db.corrupt-").empty());
}

// Things in the profile's place that are no profile file: each is left alone, the store lives in memory
// with an empty path (which the prefs tool refuses to report as written), and the log says the profile
// is not being kept. A pipe used to hang the open for ever.
TEST(StoreFile, NoFileInThePlaceOfTheProfileIsLeftAloneAndNotKept) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& path);
    };
    const Case cases[] = {
        {"pipe", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"folder", [](const fs::path& path) { fs::create_directory(path); }},
        {"link to nothing",
         [](const fs::path& path) { fs::create_symlink(path.parent_path() / "gone" / "x.db", path); }},
        {"read-only file",
         [](const fs::path& path) {
             // Makes a real profile with a value in it and closes it before write permission is
             // taken away, so the file is sound and only its permissions stand in the way.
             Store::OpenFile(path)->SetInt("Cash", 1);
             fs::permissions(path, fs::perms::owner_read);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "read-only file" && geteuid() == 0) continue;  // root writes it anyway
        TempDir dir;
        const fs::path path = dir.path / "profile.db";
        c.make(path);
        // symlink_status looks at the link itself; following it would report the dangling link as
        // a file that does not exist.
        const auto before = fs::symlink_status(path).type();
        LogCapture log;
        auto store = Store::OpenFile(path);
        EXPECT_TRUE(store->Path().empty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("not being kept"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(path.string()), std::string::npos) << log.lines[0];
        EXPECT_EQ(fs::symlink_status(path).type(), before);
        EXPECT_TRUE(FilesStartingWith(dir.path, "profile.db.corrupt-").empty());
    }
}

// Twelve processes open one corrupt profile at the same moment and each stores its own key: one of them
// moves the file aside, and every value ends up in the one fresh file.
TEST(StoreFile, ProcessesFindingOneCorruptFileTogetherLoseNoValue) {
    TempDir dir;
    const fs::path path = dir.path / "profile.db";
    WriteBytes(path, RandomBytes(8192, 9));
    constexpr int kWriters = 12;
    // The pipe serves as a starting signal. Nothing is ever written to it: the children block in
    // read until the last copy of its write end is closed.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kWriters; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            char start = 0;
            // Each child has to close its own copy of the write end, or the pipe would stay open
            // and no reader would see its end.
            close(go[1]);
            // End of file reads as 0 and means go; only a negative result is an error.
            if (read(go[0], &start, 1) < 0) _exit(3);
            SetLogSink([](std::string_view) {});
            auto store = Store::OpenFile(path);
            // Success needs both a store backed by the file and a stored value, so a child that
            // fell back to memory fails even though its SetInt would work.
            _exit(!store->Path().empty() && store->SetInt("Writer" + std::to_string(i), i) ? 0 : 1);
        }
        children.push_back(child);
    }
    close(go[0]);
    close(go[1]);  // every child reads end-of-file at once: the start
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    LogCapture log;
    auto store = Store::OpenFile(path);
    for (int i = 0; i < kWriters; ++i) EXPECT_EQ(store->GetInt("Writer" + std::to_string(i), -1), i) << i;
    EXPECT_TRUE(log.lines.empty());
    // Counts the databases moved aside without their companions. More than one would mean that
    // some process had moved away the fresh file another was already writing to.
    int movedAside = 0;
    for (const fs::path& file : FilesStartingWith(dir.path, "profile.db.corrupt-"))
        movedAside += !file.string().ends_with("-wal") && !file.string().ends_with("-shm");
    EXPECT_EQ(movedAside, 1);
}

TEST(StoreFile, WriteBlockedByAnotherProcessLogsOnceAndKeepsTheOldValue) {
    TempDir dir;
    fs::path path = dir.path / "profile.db";
    auto store = Store::OpenFile(path);
    store->SetInt("Cash", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Takes SQLite's write lock at once without changing anything, so the store's next write finds
    // the file held by another connection.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    EXPECT_FALSE(store->SetInt("Cash", 2));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("\"Cash\""), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(path.string()), std::string::npos) << log.lines[0];
    EXPECT_EQ(store->GetInt("Cash"), 1);  // readers are not blocked by a writer

    // Ends the transaction and frees the lock. The same write then succeeds on the store that
    // failed before, with no further log line.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->SetInt("Cash", 2));
    EXPECT_EQ(store->GetInt("Cash"), 2);
    EXPECT_EQ(log.lines.size(), 1u);
}

// A hand-edited profile whose number is none the game can hold reads as corrupt: the key is reset with
// a log line naming it, never wrapped (2147483648 once read as -2147483648). Adding to it starts from 0.
TEST(StoreFile, ANumberNoInt32OrFloatCanHoldIsResetNotWrapped) {
    struct Case {
        const char* what;
        int type;
        // Pasted into the statement as it stands, so '12' with its quotes is stored as text and
        // 2.5 as a real.
        const char* value;  // SQL
    };
    // The bounds are missed by exactly one: 2147483648 is the largest int32 plus 1, -2147483649
    // the smallest minus 1, and 4294967296 is 2^32, the first number that needs more than 32 bits.
    const Case cases[] = {
        {"an int past the top", 1, "2147483648"},
        {"an int past the bottom", 1, "-2147483649"},
        {"an int of 64 bits", 1, "9223372036854775807"},
        {"text under an int", 1, "'12'"},
        {"a real under an int", 1, "2.5"},
        {"a float's pattern past 32 bits", 2, "4294967296"},
        {"a negative float pattern", 2, "-1"},
    };
    TempDir dir;
    fs::path path = dir.path / "profile.db";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The store creates the table the edit below needs and is closed again at once. On later
        // rounds the file already exists.
        Store::OpenFile(path);  // makes the file
        sqlite3* editor = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &editor), SQLITE_OK);
        // Writes the row directly, since the store's typed setters cannot produce such a value.
        const std::string edit = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('Cash', " +
                                 std::to_string(c.type) + ", " + c.value + ")";
        ASSERT_EQ(sqlite3_exec(editor, edit.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(editor);

        auto store = Store::OpenFile(path);
        // Starts after the store is open, so the single line counted comes from reading the key
        // and not from opening the file.
        LogCapture log;
        if (c.type == 1)
            EXPECT_EQ(store->GetInt("Cash", 7), 7);
        else
            EXPECT_EQ(store->GetFloat("Cash", 7.0f), 7.0f);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("\"Cash\""), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("corrupt"), std::string::npos) << log.lines[0];
        EXPECT_FALSE(store->HasKey("Cash")) << "reset";
        EXPECT_TRUE(store->SetInt("Cash", 1));
    }
}

TEST_P(StoreTest, AddingStaysWithinTheIntRangeAndReplacesAnotherType) {
    auto store = Open();
    Store& s = *store;
    EXPECT_TRUE(s.AddInt("Cash", 50));
    // 50 - 80 = -30: a key that does not exist counts as 0 at first, and the sum may go below
    // zero.
    EXPECT_TRUE(s.AddInt("Cash", -80));
    EXPECT_EQ(s.GetInt("Cash"), -30);
    // The amount is a 64-bit number far beyond an int, and the sum stops at 2147483647 instead of
    // wrapping.
    EXPECT_TRUE(s.AddInt("Cash", std::numeric_limits<std::int64_t>::max() / 2));
    EXPECT_EQ(s.GetInt("Cash"), std::numeric_limits<std::int32_t>::max());
    // 2147483647 - 5,000,000,000 is -2,852,516,353, below the smallest int, so the result stops at
    // -2147483648.
    EXPECT_TRUE(s.AddInt("Cash", -5'000'000'000));
    EXPECT_EQ(s.GetInt("Cash"), std::numeric_limits<std::int32_t>::min());
    s.SetString("Name", "Kit");
    // A key of another type counts as 0, so the text "Kit" gives way to the int 3.
    EXPECT_TRUE(s.AddInt("Name", 3));
    EXPECT_EQ(s.TypeOf("Name"), ValueType::Int);
    EXPECT_EQ(s.GetInt("Name"), 3);
}

// Several writes as one transaction (killed half-way, none is kept: tests/game/profile), and reads
// inside see the writes so far.
TEST_P(StoreTest, WritesTogetherJoinOneTransaction) {
    auto store = Open();
    Store& s = *store;
    s.SetInt("Kept", 1);
    EXPECT_TRUE(s.WriteTogether([&] {
        s.SetInt("A", 1);
        EXPECT_EQ(s.GetInt("A"), 1);
        // The inner call adds 2 to the 1 that the outer one has written but not yet committed,
        // which makes the 3 checked after both.
        EXPECT_TRUE(s.WriteTogether([&] { s.AddInt("A", 2); })) << "nested calls join";
        s.SetString("B", "two");
    }));
    EXPECT_EQ(s.GetInt("A"), 3);
    EXPECT_EQ(s.GetString("B"), "two");
}

// Sets an environment variable for one scope, restoring the old value after.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // Copies the old value, because the pointer from getenv may no longer be valid once setenv
        // has changed the variable.
        if (const char* old = std::getenv(name)) previous = old;
        // A null value removes the variable, which is a different case from setting it to an empty
        // string.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that did not exist before is removed again rather than left empty.
    ~ScopedEnv() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

  private:
    // Only the pointer is kept and it is used again in the destructor, so the name must outlive
    // the object; the tests pass literals.
    const char* name;
    std::optional<std::string> previous;
};

TEST(StoreDataDir, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* expected;
    } cases[] = {
        {"/xdg/data", "/xdg/data/longshot"},
        {nullptr, "/home/player/.local/share/longshot"},
        {"", "/home/player/.local/share/longshot"},
        {"relative/data", "/home/player/.local/share/longshot"},  // XDG paths must be absolute
    };
    // HOME is fixed for the whole test, so the fallback gives the same path on every machine;
    // XDG_DATA_HOME is set anew and restored for each case.
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DefaultDataDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace ls
