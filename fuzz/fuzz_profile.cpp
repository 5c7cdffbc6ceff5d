// The profile store's file opening: the input is the profile file as it lies on disk (the first two
// bytes, when given, say how much of the rest is its -wal file instead). Opening must never crash or
// hang: it reads a sound store, or moves the file aside and starts afresh; reads and a write follow.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/store/store.h"

namespace {
namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "ls-fuzz-profile-XXXXXX").string();
        ls::SetLogSink([](std::string_view) {});
        return fs::path(mkdtemp(pattern.data()));
    }();
    return folder;
}

void Write(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const fs::path profile = folder / "profile.db";
    size_t walSize = 0;
    if (size >= 2) {
        walSize = (static_cast<size_t>(data[0]) << 8 | data[1]) % (size - 1);
        data += 2;
        size -= 2;
    }
    Write(profile, data, size - walSize);
    if (walSize > 0) Write(folder / "profile.db-wal", data + size - walSize, walSize);

    auto store = ls::Store::OpenFile(profile);
    for (const ls::StoreKey& key : store->Keys()) {
        store->GetInt(key.key);
        store->GetFloat(key.key);
        store->GetString(key.key);
    }
    store->SetInt("Cash", 120);
    if (store->GetInt("Cash") != 120) __builtin_trap();
    return 0;
}
