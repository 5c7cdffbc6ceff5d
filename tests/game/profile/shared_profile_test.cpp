// One profile file used by real processes at once, or killed while it is written: payments from two
// games all count, and a first start killed half-way leaves nothing the next start would skip.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/core/application.h"
#include "engine/store/profile.h"
#include "game/profile/player_prefs_manager.h"
#include "tests/game/profile/first_run_values.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using P = PlayerPrefsManager;

class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "ls-shared-profile-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// A game's payments: 150 rewards of 100 and 50 prices of 30, by turns, in rounds that the two games
// start together (each tells the other it is ready, and waits for the other's word).
constexpr int kPayments = 200;
constexpr int kRounds = 10;
constexpr int32_t kBalanceAfterPayments = 150 * 100 - 50 * 30;

bool Pay(int tell, int hear) {
    for (int i = 0; i < kPayments; ++i) {
        if (i % (kPayments / kRounds) == 0) {
            char byte = 'r';
            if (write(tell, &byte, 1) != 1 || read(hear, &byte, 1) != 1) return false;
        }
        if (i % 4 == 3)
            P::DeductCash(30);
        else
            P::SetCash(100);
    }
    return true;
}

TEST(SharedProfile, PaymentsFromTwoGamesOnOneProfileAllCount) {
    TempDir dir;
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ls::Application app;
        app.GetSubsystem<ls::ProfileService>().OpenFile(dir.path);
        _exit(Pay(toParent[1], toChild[0]) ? 0 : 2);
    }
    {
        ls::Application app;
        app.GetSubsystem<ls::ProfileService>().OpenFile(dir.path);
        EXPECT_TRUE(Pay(toChild[1], toParent[0]));
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(P::GetCash(), 2 * kBalanceAfterPayments);
    }
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);
}

TEST(SharedProfile, AFirstStartKilledAtAnyMomentLeavesAllOrNothingAndTheNextStartFillsIt) {
    std::mt19937 rng(21);
    std::uniform_int_distribution<int> microseconds(0, 2500);
    for (int attempt = 0; attempt < 20; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        TempDir dir;
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ls::Application app;
            app.GetSubsystem<ls::ProfileService>().OpenFile(dir.path);
            if (write(ready[1], "r", 1) != 1) _exit(2);
            P::InitialiseFirstRun(100);
            pause();  // the kill comes during the first run or after it
            _exit(0);
        }
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        usleep(static_cast<useconds_t>(microseconds(rng)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(ready[0]);
        close(ready[1]);

        ls::Application app;
        app.GetSubsystem<ls::ProfileService>().OpenFile(dir.path);
        const bool started = P::GetFirstRun() != 0;
        if (started)
            test::ExpectFirstRunValues();
        else
            EXPECT_TRUE(ls::Profile().Keys().empty()) << "a first run is all of it or none of it";
        EXPECT_EQ(P::InitialiseFirstRun(100), !started);
        test::ExpectFirstRunValues();
    }
}

}  // namespace
}  // namespace game
