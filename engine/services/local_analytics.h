#pragma once
// The analytics service kept on the machine: every event is remembered for tests and the scenario
// runner, and, when a file is given, appended to it as one line of JSON.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/services/analytics.h"

namespace ls {

/// The file, in the data folder, that the game's analytics events are appended to.
inline constexpr std::string_view kAnalyticsFileName = "analytics.jsonl";

/// One event as it was sent.
struct AnalyticsEvent {
    /// 1 for the first event sent in this run, then one more for each.
    std::uint64_t sequence = 0;
    /// The event's name, as sent (may be empty).
    std::string name;
    /// Its parameters.
    AnalyticsParameters parameters;
    /// The frame in which it was sent (frames started since the application started).
    long frame = 0;
    /// Real seconds since the application started.
    float realTime = 0;
};

/// A parameter an event must carry, with its value as text (see AnalyticsValueMatches()).
struct AnalyticsParameterMatch {
    /// The parameter's name.
    std::string name;
    /// Its value as text ("11", "2.5", "story").
    std::string value;
};

/// The event as one line of JSON, without the newline:
/// {"sequence":1,"name":"level_start","parameters":{"level_index":"1"},"frame":3,"realTime":0.05}.
/// Text that is not valid UTF-8 is written with replacement characters; a float that is not finite
/// is written as null.
std::string AnalyticsEventJson(const AnalyticsEvent& event);

/// Keeps events in memory and, optionally, in a JSON-lines file. Stamps each event with the frame
/// count and real time of the running application, so one must exist while events are sent.
class LocalAnalytics final : public AnalyticsService {
  public:
    /// Keeps events in memory only.
    LocalAnalytics() = default;
    /// Also appends every event to `file` (its folder is made when missing), flushed line by line.
    /// A file that cannot be opened writes one log line and the events stay in memory only.
    explicit LocalAnalytics(const std::filesystem::path& file);

    void SendCustomEvent(std::string_view name, const AnalyticsParameters& parameters) override;

    /// Every event sent since this service was made, oldest first.
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    /// True when an event called `name` carrying every parameter of `match` was sent.
    bool WasSent(std::string_view name, std::span<const AnalyticsParameterMatch> match = {}) const;
    /// True while events are being written to a file (false after a failed write).
    bool writesFile() const { return file_ != nullptr; }

  private:
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void WriteLine(const std::string& line);

    std::vector<AnalyticsEvent> events_;
    std::unique_ptr<std::FILE, CloseFile> file_;
    std::filesystem::path path_;
};

}  // namespace ls
