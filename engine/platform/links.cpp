/*
 * Judges outside addresses by their text alone and starts programs directly, with no shell
 * between. LinkRefusal launches nothing, so it has to be asked before OpenWithDesktop, which hands
 * the address on as one argument to LaunchDetached. Each launch first sweeps a static list of
 * earlier children, then adds its own, so calls must not overlap across threads.
 */
#include "engine/platform/links.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace ls {
namespace {

// `prefix` is in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The size test must come first: std::equal reads as many characters of `text` as `prefix`
    // has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

bool IsSpaceOrControl(char c) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the <= 0x20 test without
    // this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
}

// Children started by LaunchDetached that have not been reaped yet.
std::vector<pid_t>& PendingChildren() {
    static std::vector<pid_t> children;
    return children;
}

void ReapFinishedChildren() {
    auto& children = PendingChildren();
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        // WNOHANG returns 0 while the child still runs, which keeps it listed; its pid (now
        // reaped) or -1 (nothing to wait for) drops it.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace

std::optional<std::string_view> LinkRefusal(std::string_view address) {
    if (address.empty()) return "the address is empty";
    if (std::any_of(address.begin(), address.end(), IsSpaceOrControl)) {
        return "the address holds a space or a control character";
    }
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else if (StartsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return "only http and https addresses are opened";
    }
    // Without a delimiter find_first_of gives npos and the whole rest is the host; a rest of
    // ":80/x" gives ":80", refused for its leading colon.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.front() == '@' || host.front() == ':') return "the address has no host";
    return std::nullopt;
}

std::string PrintableForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7e) {
            out += fmt::format("\\x{:02x}", byte);
        } else {
            out += c;
        }
    }
    return out;
}

bool LaunchDetached(const std::vector<std::string>& argv) {
    ReapFinishedChildren();
    if (argv.empty()) {
        Log("Launch refused: no program given");
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow from `argv`, which outlives the spawn call; the array must end in a null
    // pointer.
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
    // posix_spawnp returns the error number itself, so errno is not consulted.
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
