/*
 * Events are stamped with a sequence number, frame and real time, kept in a list and, while a file
 * is open, also written out as a JSON line. Lookups use the list alone; the file is never read
 * back. The first failed write closes the file, and later events go to the list only.
 */
#include "engine/services/local_analytics.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace ls {
namespace {

using nlohmann::json;

// Floats go through their shortest text, so 0.1f is written as 0.1 and not as 0.10000000149011612.
json FloatJson(float value) {
    // fmt prints these as "nan" or "inf", which are not JSON and would make the parse below throw.
    if (!std::isfinite(value)) return nullptr;
    return json::parse(fmt::format("{}", value));
}

json ValueJson(const AnalyticsValue& value) {
    if (const auto* real = std::get_if<float>(&value)) return FloatJson(*real);
    if (const auto* integer = std::get_if<std::int32_t>(&value)) return *integer;
    return std::get<std::string>(value);
}

}  // namespace

std::string AnalyticsEventJson(const AnalyticsEvent& event) {
    json parameters = json::object();
    for (const auto& [name, value] : event.parameters) parameters[name] = ValueJson(value);
    json line = json::object();
    line["sequence"] = event.sequence;
    line["name"] = event.name;
    line["parameters"] = std::move(parameters);
    line["frame"] = event.frame;
    line["realTime"] = FloatJson(event.realTime);
    // The default error handler would throw on invalid UTF-8. An indent of -1 keeps the object on
    // one line.
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

LocalAnalytics::LocalAnalytics(const std::filesystem::path& file) : path_(file) {
    // A failure to make the folder is not reported here: the open below then fails and logs.
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    file_.reset(std::fopen(file.c_str(), "a"));
    if (!file_) {
        Log("Analytics: cannot write {} ({}); events are kept in memory only", file.string(),
            std::strerror(errno));
    }
}

void LocalAnalytics::SendCustomEvent(std::string_view name, const AnalyticsParameters& parameters) {
    AnalyticsEvent& event = events_.emplace_back();
    // Read after the emplace, so the size already counts this event and the first gets 1.
    event.sequence = events_.size();
    event.name = name;
    event.parameters = parameters;
    event.frame = Time::FrameCount();
    event.realTime = Time::RealTime();
    if (file_) WriteLine(AnalyticsEventJson(event));
}

void LocalAnalytics::WriteLine(const std::string& line) {
    if (std::fputs(line.c_str(), file_.get()) < 0 || std::fputc('\n', file_.get()) == EOF ||
        std::fflush(file_.get()) != 0) {
        Log("Analytics: writing {} failed ({}); later events are kept in memory only", path_.string(),
            std::strerror(errno));
        // Makes writesFile() false and stops SendCustomEvent() from trying again, so a full disk
        // logs once, not once per event.
        file_.reset();
    }
}

bool LocalAnalytics::WasSent(std::string_view name, std::span<const AnalyticsParameterMatch> match) const {
    // One event must carry all the parameters; an empty `match` accepts any event with the name.
    return std::any_of(events_.begin(), events_.end(), [&](const AnalyticsEvent& event) {
        return event.name == name &&
               std::all_of(match.begin(), match.end(), [&](const AnalyticsParameterMatch& m) {
                   const auto it = event.parameters.find(m.name);
                   return it != event.parameters.end() && AnalyticsValueMatches(it->second, m.value);
               });
    });
}

}  // namespace ls
