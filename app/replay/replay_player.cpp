/*
 * Plays a recording again without a window and checks that it ends the same way. The recording's
 * seed and quality go into the options before the application is configured; then one pass over
 * the items sets the profile and gathers the recorded results, and a second feeds the events and
 * runs a frame at each "frame" line. The results of this run are printed and compared with the
 * recorded ones. The exit code is 1 for a broken recording, a failed setup or a different ending,
 * and 0 otherwise.
 */
#include "app/replay/replay_player.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "app/replay/replay_file.h"
#include "app/replay/replay_items.h"
#include "app/replay/replay_summary.h"
#include "app/setup.h"
#include "engine/core/application.h"
#include "engine/core/charconv.h"
#include "engine/store/profile.h"

namespace longshot {

namespace {

// Sets one "pref TYPE KEY VALUE" line; false when it is broken.
bool SetPref(const ReplayItem& w) {
    // The line names its type, so the value is stored as that type with no guessing from the text:
    // "pref string Name 5" stays a string. A write the store refuses counts as broken too.
    if (w.size() != 4) return false;
    ls::Store& store = ls::Profile();
    const std::string& text = w[3];
    if (w[1] == "string") return store.SetString(w[2], text);
    if (w[1] == "int") {
        int32_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        return ec == std::errc() && end == text.data() + text.size() && store.SetInt(w[2], value);
    }
    if (w[1] == "float") {
        float value = 0;
        auto [end, ec] = ls::FromChars(text.data(), text.data() + text.size(), value);
        return ec == std::errc() && end == text.data() + text.size() && store.SetFloat(w[2], value);
    }
    return false;
}

// Accepts a finite length from 0 to 3600 seconds, both ends included. The length is read as a
// double, the precision a value like 0.016666666666666666 needs.
bool FrameSeconds(const ReplayItem& w, double& seconds) {
    if (w.size() != 2) return false;
    auto [end, ec] = ls::FromChars(w[1].data(), w[1].data() + w[1].size(), seconds);
    return ec == std::errc() && end == w[1].data() + w[1].size() && std::isfinite(seconds) && seconds >= 0 &&
           seconds <= 3600;
}

}  // namespace

int RunReplay(const std::filesystem::path& file, RunOptions options, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto replay = ReadReplay(file, error);
    if (!replay) {
        err << "replay: " << error << "\n";
        return 1;
    }
    // These four replace whatever the caller passed; `options` is a copy, so the caller's own
    // stays unchanged.
    options.headless = true;
    options.keepProfileInMemory = true;
    options.seed = replay->seed;
    options.quality = replay->quality;
    // Must exist before the setup and outlive both passes, since applying items reaches it through
    // Application::Current().
    ls::Application app;
    RegisterAllTypes();
    if (const std::string problem = ConfigureApplication(options); !problem.empty()) {
        err << "longshot: " << problem << "\n";
        return 1;
    }
    std::vector<ReplayItem> recorded;
    // The profile needs a pass of its own. The recorder writes it just before the first frame, so
    // a "load" asked for earlier stands above the "pref" lines and would otherwise run before the
    // profile is set.
    for (const ReplayItem& item : replay->items) {
        if (item[0] == "result")
            recorded.push_back(item);
        else if (item[0] == "pref" && !SetPref(item)) {
            err << "replay: " << file.string() << ": \"" << ReplayLine(item) << "\" is no profile value\n";
            return 1;
        }
    }
    long frames = 0;
    for (const ReplayItem& item : replay->items) {
        if (item[0] == "result" || item[0] == "pref") continue;
        if (item[0] == "frame") {
            double seconds = 0;
            if (!FrameSeconds(item, seconds)) {
                err << "replay: " << file.string() << ": \"" << ReplayLine(item) << "\" is no frame length\n";
                return 1;
            }
            // The recorded length has to be set before each RunFrame, so that the frame advances
            // by that time and not by how long this run takes.
            app.SetNextFrameSeconds(seconds);
            app.RunFrame();
            ++frames;
            continue;
        }
        if (const std::string problem = ApplyItem(item); !problem.empty()) {
            // `frames` counts finished frames, so the item belongs to the next one: after 10
            // frames, a bad item is reported at frame 11.
            err << "replay: frame " << frames + 1 << ": " << problem << "\n";
            return 1;
        }
    }
    const std::vector<ReplayItem> results = SessionResults(frames);
    for (const ReplayItem& result : results) out << ReplayLine(result) << "\n";
    // A session that broke off has no result lines. There is nothing to compare, and having played
    // to the end counts as success.
    if (recorded.empty()) {
        out << "replay: the recording holds no ending to compare with (the session did not end normally)\n";
        return 0;
    }
    // Compares words as text, in order: the same results in another order, or a number written
    // differently, count as another ending.
    if (recorded == results) {
        out << "replay: ended as the recorded session did\n";
        return 0;
    }
    err << "replay: the recorded session ended otherwise:\n";
    for (const ReplayItem& result : recorded) err << "  " << ReplayLine(result) << "\n";
    return 1;
}

}  // namespace longshot
