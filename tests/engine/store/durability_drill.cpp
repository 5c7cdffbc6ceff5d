// The store's durability drill (scripts/drill, not part of the test run): a child process writes the
// profile as fast as it can and reports every write whose setter has returned; it is killed with
// SIGKILL at a random moment, the profile is opened again, and every value ever reported must be there,
// whole. Prints the kills, the acknowledged writes and how many were lost; exits 1 when any was.
//
//   store_durability_drill [KILLS] [FOLDER]     (defaults: 1000 kills, a fresh temporary folder)

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/store.h"

namespace {
namespace fs = std::filesystem;

// The n-th write: an int, a float or a string by turns, under its own key.
std::string KeyOf(int n) { return "w" + std::to_string(n); }

bool Write(ls::Store& store, int n) {
    switch (n % 3) {
        case 0:
            return store.SetInt(KeyOf(n), -7 * n);
        case 1:
            return store.SetFloat(KeyOf(n), static_cast<float>(n) * 0.25f);
        default:
            return store.SetString(KeyOf(n), "value " + std::to_string(n));
    }
}

bool Holds(const ls::Store& store, int n) {
    switch (n % 3) {
        case 0:
            return store.GetInt(KeyOf(n), 1) == -7 * n;
        case 1:
            return store.GetFloat(KeyOf(n), -1.0f) == static_cast<float>(n) * 0.25f;
        default:
            return store.GetString(KeyOf(n)) == "value " + std::to_string(n);
    }
}

[[noreturn]] void WriteUntilKilled(const fs::path& profile, int first, int report) {
    auto store = ls::Store::OpenFile(profile);
    if (store->Path().empty()) _exit(2);
    for (int n = first;; ++n) {
        if (!Write(*store, n) || write(report, &n, sizeof n) != sizeof n) _exit(2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::path();
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "ls-drill-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    const fs::path profile = folder / "profile.db";
    std::mt19937 rng(20261225);
    std::vector<int> acknowledged;
    int lost = 0;
    int logLines = 0;
    ls::SetLogSink([&](std::string_view line) {
        ++logLines;
        std::fprintf(stderr, "drill: log: %.*s\n", static_cast<int>(line.size()), line.data());
    });

    for (int round = 0; round < kills; ++round) {
        int ends[2];
        if (pipe(ends) != 0) return 2;
        const int first = round * 1'000'000;
        const pid_t child = fork();
        if (child < 0) return 2;
        if (child == 0) {
            close(ends[0]);
            WriteUntilKilled(profile, first, ends[1]);
        }
        close(ends[1]);
        auto readReport = [&](int timeoutMs) {
            pollfd ready{ends[0], POLLIN, 0};
            int n = 0;
            if (poll(&ready, 1, timeoutMs) != 1 || read(ends[0], &n, sizeof n) != sizeof n) return false;
            acknowledged.push_back(n);
            return true;
        };
        // The kill lands after a random number of acknowledged writes and a random pause: anywhere in a
        // write.
        const int before = std::uniform_int_distribution<int>(0, 30)(rng);
        bool alive = true;
        for (int i = 0; i < before && alive; ++i) alive = readReport(10'000);
        usleep(std::uniform_int_distribution<useconds_t>(0, 500)(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        while (readReport(0)) {
        }
        close(ends[0]);
        if (!alive || !WIFSIGNALED(status)) {
            std::fprintf(stderr, "drill: the writer stopped on its own in round %d\n", round + 1);
            return 2;
        }
        // This round's writes now; every earlier one again at the end.
        auto store = ls::Store::OpenFile(profile);
        for (auto it = acknowledged.rbegin(); it != acknowledged.rend() && *it >= first; ++it)
            if (!Holds(*store, *it)) ++lost;
    }
    auto store = ls::Store::OpenFile(profile);
    int lostAtEnd = 0;
    for (int n : acknowledged) lostAtEnd += !Holds(*store, n);
    std::printf(
        "drill: %d kills, %zu acknowledged writes, %d lost after their kill, %d lost at the end, %d log "
        "lines\n",
        kills, acknowledged.size(), lost, lostAtEnd, logLines);
    if (argc <= 2) fs::remove_all(folder);
    return lost + lostAtEnd + logLines == 0 ? 0 : 1;
}
