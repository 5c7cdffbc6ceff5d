// Costs of the profile store: reads happen in menus and at level start, each write is its own durable
// transaction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/store/store.h"

namespace {

namespace fs = std::filesystem;

// A file store in a fresh temporary folder, removed afterwards.
class FileStore {
  public:
    // mkdtemp overwrites the trailing XXXXXX in place and returns that same buffer, so the pattern
    // has to live in a writable string that ends in those six characters.
    FileStore() {
        std::string pattern = (fs::temp_directory_path() / "ls-store-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        store = ls::Store::OpenFile(dir / "profile.db");
        store->SetInt("Cash", 120);
        store->SetString("PlayerName", "Vantrel");
    }
    ~FileStore() {
        // The store goes before its folder, so this object no longer holds the database when
        // remove_all runs. The error_code overload keeps a failed removal from throwing out of the
        // destructor.
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::unique_ptr<ls::Store> store;
};

void BM_GetInt(benchmark::State& state) {
    FileStore file;
    for (auto _ : state) benchmark::DoNotOptimize(file.store->GetInt("Cash"));
}
BENCHMARK(BM_GetInt);

void BM_GetIntMissing(benchmark::State& state) {
    FileStore file;
    // FileStore does not write this key, so the loop times a miss, to set against the hit in
    // BM_GetInt.
    for (auto _ : state) benchmark::DoNotOptimize(file.store->GetInt("CurrentLevelOfStoryTwo"));
}
BENCHMARK(BM_GetIntMissing);

void BM_GetString(benchmark::State& state) {
    FileStore file;
    for (auto _ : state) benchmark::DoNotOptimize(file.store->GetString("PlayerName"));
}
BENCHMARK(BM_GetString);

void BM_GetIntMemory(benchmark::State& state) {
    auto store = ls::Store::OpenMemory();
    store->SetInt("Cash", 120);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Cash"));
}
BENCHMARK(BM_GetIntMemory);

void BM_SetIntFile(benchmark::State& state) {
    FileStore file;
    int cash = 0;
    // Counting up makes each write differ from the value already stored.
    for (auto _ : state) file.store->SetInt("Cash", ++cash);
}
BENCHMARK(BM_SetIntFile);

void BM_SetIntMemory(benchmark::State& state) {
    auto store = ls::Store::OpenMemory();
    int cash = 0;
    for (auto _ : state) store->SetInt("Cash", ++cash);
}
BENCHMARK(BM_SetIntMemory);

void BM_OpenFile(benchmark::State& state) {
    FileStore file;
    for (int i = 0; i < 40; ++i) file.store->SetInt("UnlockPlayer" + std::to_string(i), 3);
    // Releases the fixture's own store, so the loop opens a file with 42 keys that nothing else
    // here holds open.
    file.store.reset();
    for (auto _ : state) benchmark::DoNotOptimize(ls::Store::OpenFile(file.dir / "profile.db"));
}
BENCHMARK(BM_OpenFile);

}  // namespace

BENCHMARK_MAIN();
