#pragma once
// The diagnostic log: plain lines with no format of their own. Lines go to standard error unless a sink
// is installed (tests and the scenario runner capture them). A line that only tells what the game is
// doing (the sound output it plays through, the GL version) is an info line: it is written only while
// info lines are shown (`longshot --verbose`), so a plain run prints only what went wrong.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ls {

/// Receives every log line, without a trailing newline.
using LogSink = std::function<void(std::string_view line)>;

/// Replaces the sink; an empty sink restores standard error. Returns the previous sink.
LogSink SetLogSink(LogSink sink);

/// Writes one line to the log.
void LogLine(std::string_view line);

/// Formats and writes one line to the log.
template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
    LogLine(fmt::format(format, std::forward<Args>(args)...));
}

/// Whether info lines are written (false until a verbose run says otherwise).
bool InfoShown();

/// Shows or hides info lines.
void ShowInfo(bool shown);

/// Formats and writes one info line, when info lines are shown.
template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    if (InfoShown()) LogLine(fmt::format(format, std::forward<Args>(args)...));
}

/// Collects every log line written while it lives, then gives the sink back (tests read `lines`).
class LogCapture {
  public:
    LogCapture() : previous_(SetLogSink([this](std::string_view line) { lines.emplace_back(line); })) {}
    ~LogCapture() { SetLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

  private:
    LogSink previous_;
};

}  // namespace ls
