#include "app/soak_tool.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <ostream>

#include "app/scenario/scenario_runner.h"
#include "app/setup.h"
#include "engine/core/application.h"
#include "engine/core/time.h"

namespace longshot {

namespace {

// The highest resident memory of the process so far, in megabytes.
double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The story's ten levels take turns; a won level's next button opens the one after it, so the level
// is set before each mission rather than left to the buttons.
constexpr int kLevels = 10;

ScenarioScript MissionScript(int mission) {
    const bool win = mission % 2 == 0;
    ScenarioScript script;
    script.file = fmt::format("soak mission {}", mission + 1);
    auto add = [&](std::string verb, std::vector<std::string> args = {}) {
        script.commands.push_back(
            {static_cast<int>(script.commands.size()) + 1, std::move(verb), std::move(args)});
    };
    add("set-pref", {"CurrentLevelOfStoryOne", std::to_string(mission % kLevels)});
    if (mission == 0) add("load-scene", {"StoryOne_Levels"});
    add("wait-frames", {"2"});
    add("call", {"*", "GameStateManager.PlayGame"});
    add("wait", {"0.5"});
    add("call", {"*", win ? "GameStateManager.LevelCompleted" : "GameStateManager.LevelFailed"});
    add("wait", {"0.2"});
    add("expect-active", {win ? "levelCompletedScreen" : "levelFailScreen", "true"});
    add("click", {win ? "nextButton" : "failRetryButton"});
    add("wait", {"1"});
    return script;
}

}  // namespace

int RunSoak(int missions, RunOptions options, std::ostream& out, std::ostream& err) {
    options.headless = true;
    options.keepProfileInMemory = options.dataDir.empty();
    ls::Application app;
    RegisterAllTypes();
    if (const std::string problem = ConfigureApplication(options); !problem.empty()) {
        err << "longshot: " << problem << "\n";
        return 1;
    }
    ScenarioScript setup;
    setup.file = "soak set-up";
    setup.commands = {{1, "set-pref", {"Map", "1"}},
                      {2, "set-pref", {"LevelsOfStory_One", std::to_string(kLevels)}}};
    if (const std::string failure = PlayScenario(setup, out); !failure.empty()) {
        err << failure << "\n";
        return 1;
    }

    double peakAtHundredth = 0;
    std::size_t fewestObjects = SIZE_MAX, mostObjects = 0;
    for (int mission = 0; mission < missions; ++mission) {
        if (const std::string failure = PlayScenario(MissionScript(mission), out); !failure.empty()) {
            err << failure << "\n";
            return 1;
        }
        // Objects are counted at the same moment of every mission, once its level has loaded again.
        const std::size_t objects = app.objectCount();
        // The first missions fill caches and pools; from the tenth on the count must hold.
        if (mission >= 9) {
            fewestObjects = std::min(fewestObjects, objects);
            mostObjects = std::max(mostObjects, objects);
        }
        const double peak = PeakResidentMegabytes();
        if (mission + 1 == std::min(missions, 100)) peakAtHundredth = peak;
        if ((mission + 1) % 100 == 0 || mission + 1 == missions)
            out << fmt::format("mission {}: {} frames, peak RSS {:.1f} MB, {} live objects\n", mission + 1,
                               ls::Time::FrameCount(), peak, objects);
    }
    const double peak = PeakResidentMegabytes();
    out << fmt::format(
        "soak: {} missions, {} frames, peak RSS {:.1f} MB at the 100th mission and {:.1f} MB at the "
        "end ({:+.1f} %), live objects between missions {}\n",
        missions, ls::Time::FrameCount(), peakAtHundredth, peak,
        peakAtHundredth > 0 ? 100.0 * (peak - peakAtHundredth) / peakAtHundredth : 0.0,
        mostObjects == 0               ? std::string("not counted (fewer than ten missions)")
        : fewestObjects == mostObjects ? fmt::format("{} (constant)", mostObjects)
                                       : fmt::format("from {} to {}", fewestObjects, mostObjects));
    return 0;
}

}  // namespace longshot
