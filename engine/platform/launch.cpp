// Starting programs on a Linux desktop: the launcher behind the links the game opens.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/links.h"

extern char** environ;

namespace ls {
namespace {

// Children started by LaunchDetached that have not been reaped yet.
std::vector<pid_t>& PendingChildren() {
    static std::vector<pid_t> children;
    return children;
}

void ReapFinishedChildren() {
    auto& children = PendingChildren();
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace

bool LaunchDetached(const std::vector<std::string>& argv) {
    ReapFinishedChildren();
    if (argv.empty()) {
        Log("Launch refused: no program given");
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session, so that interrupting the game from a terminal does not close the browser.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log("Could not start {}: {}", PrintableForLog(argv[0]), std::strerror(error));
        return false;
    }
    PendingChildren().push_back(pid);
    return true;
}

bool OpenWithDesktop(const std::string& address) { return LaunchDetached({"xdg-open", address}); }

}  // namespace ls
