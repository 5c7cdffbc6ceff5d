/*
 * Sends each log line to the installed sink or, without one, to standard error, and holds the
 * switch that LogInfo reads.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace ls {
namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}

bool& Shown() {
    static bool shown = false;
    return shown;
}
}  // namespace

bool InfoShown() { return Shown(); }

void ShowInfo(bool shown) { Shown() = shown; }

LogSink SetLogSink(LogSink sink) {
    LogSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

void LogLine(std::string_view line) {
    if (Sink()) {
        Sink()(line);
        return;
    }
    // The precision bounds the output, because a string_view need not end in a zero.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace ls
