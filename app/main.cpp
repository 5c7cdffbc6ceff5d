// The executable: plays the game in a window or headless, and carries the content and profile tools.

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/command_line.h"
#include "app/game_run.h"
#include "app/options.h"
#include "app/prefs_tool.h"
#include "app/replay/replay_player.h"
#include "app/scenario/scenario_runner.h"
#include "app/soak_tool.h"
#include "app/validate_tool.h"
#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "engine/store/store.h"
#include "game/version.h"

// Declares every option and tool, parses once, then hands over to one tool or to the game. Nothing
// is opened or loaded before the parse has succeeded, so a usage error leaves no trace.
int main(int argc, char** argv) {
    CLI::App cli{"Longshot: a 3D sniper game. Without a tool's name it plays in a window.", "longshot"};
    // Common options such as --data-dir may also follow a tool's name.
    cli.fallthrough();
    cli.set_version_flag("--version", "longshot " + std::string(game::kVersion),
                         "Print the version and exit");
    // The options below are bound to these fields by reference and filled during the parse, so the
    // fields must outlive it. An option that is not given leaves its default, such as seed 1.
    longshot::RunOptions options;
    cli.add_flag("--headless", options.headless, "Run without a window");
    cli.add_flag("--verbose", options.verbose,
                 "Print what the game does: a line a second, and what it plays and draws through");
    cli.add_flag("--frame-time", options.frameTime,
                 "Show the frame-time overlay from the start (F3 switches it)");
    cli.add_option("--scene", options.scene, "Scene to start in (default: the first of the scene list)");
    // The pointer is kept because --screenshot refers to this option below.
    auto* frames = cli.add_option("--frames", options.frames, "Stop after N frames")
                       ->check(longshot::WholeNumberAboveZero());
    // May be combined with --frames; whichever limit is reached first ends the run.
    cli.add_option("--seconds", options.seconds, "Stop after S seconds of frames")
        ->check(longshot::NumberAboveZero());
    cli.add_option("--seed", options.seed, "Seed of the random generator");
    cli.add_option("--data-dir", options.dataDir, "Folder of the player's profile and logs")
        ->check(longshot::NotEmpty());
    cli.add_option("--content", options.contentDir, "Content folder");
    // `needs` makes --screenshot without --frames a usage error. The run asks for the picture on
    // the frame whose number equals that limit, so without one it would never be taken.
    cli.add_option("--screenshot", options.screenshot, "Save the last of the --frames as a PNG (window runs)")
        ->needs(frames);
    cli.add_flag("--range", options.range,
                 "Open the firing range of the story-one scene (with a profile of its own, in memory)");
    cli.add_option("--record", options.record,
                   "Write a recording of the session to FILE: the seed, the profile and every frame's input");
    // Stays unset when not given, which differs from 0: the browser's loop picks a quality for a
    // new profile only when none was asked for.
    cli.add_option("--quality", options.quality, "Graphics quality level to start at: 0 (low) to 5 (high)")
        ->check(CLI::Range(0, 5));

    std::filesystem::path validateDir;
    auto* validate = cli.add_subcommand("validate", "Check every content file; exit 1 listing the problems");
    validate->add_option("DIR", validateDir, "Content folder (default: the game's)");

    std::vector<std::string> prefsArgs;
    auto* prefs = cli.add_subcommand(
        "prefs", "Read or change the player's profile: list | get KEY | set KEY VALUE | reset");
    // Bounds only the number of words: `list` is one, `set KEY VALUE` three. A lone `get` passes
    // the parse too and reaches RunPrefsCommand.
    prefs->add_option("ARGS", prefsArgs)->expected(1, 3);

    std::filesystem::path scenarioFile;
    auto* scenario = cli.add_subcommand(
        "scenario", "Play a scenario file (headless unless --window) and check its expectations");
    // Required only once `scenario` is named; a plain run is not asked for a FILE.
    scenario->add_option("FILE", scenarioFile)->required();
    scenario->add_flag("--window", options.window, "Play it in the game's window, for a person to watch");

    std::filesystem::path replayFile;
    auto* replay =
        cli.add_subcommand("replay", "Play a recording headless and check that it ends as its session did");
    replay->add_option("FILE", replayFile)->required();

    int missions = 1000;
    auto* soak = cli.add_subcommand(
        "soak", "Play missions back to back headless and print frames, peak memory and live objects");
    // The same check as for --frames, so RunSoak gets at least 1 mission.
    soak->add_option("--missions", missions, "How many missions (default 1000)")
        ->check(longshot::WholeNumberAboveZero());

    // Tests whether there is a code, not whether it is non-zero: --help yields 0 and must still
    // end the program here.
    if (const auto exitCode = longshot::ParseCommandLine(cli, argc, argv, std::cout, std::cerr))
        return *exitCode;

    ls::ShowInfo(options.verbose);
    // Settled before the dispatch, so that validate and the options passed on below share one
    // choice of folder.
    if (options.contentDir.empty()) options.contentDir = ls::DefaultContentDir();
    // A subcommand converts to true when it was named on the command line. For validate, its own
    // DIR wins over --content.
    if (*validate)
        return longshot::RunValidate(validateDir.empty() ? options.contentDir : validateDir, std::cout,
                                     std::cerr);
    if (*prefs) {
        // This tool opens the profile file itself, without starting an application, so the default
        // folder has to be filled in here.
        auto dir = options.dataDir.empty() ? ls::DefaultDataDir() : options.dataDir;
        auto store = ls::Store::OpenFile(dir / ls::kProfileFileName);
        // A profile that could not be opened lives in memory: nothing read from it or written to it is real.
        if (store->Path().empty()) {
            std::cerr << "prefs: the profile " << (dir / ls::kProfileFileName).string()
                      << " cannot be used (see the line above); nothing was read or written\n";
            return 1;
        }
        return longshot::RunPrefsCommand(*store, prefsArgs, std::cout, std::cerr);
    }
    if (*scenario) return longshot::RunScenario(scenarioFile, options, std::cout, std::cerr);
    if (*replay) return longshot::RunReplay(replayFile, options, std::cout, std::cerr);
    if (*soak) return longshot::RunSoak(missions, options, std::cout, std::cerr);
    // Reached only when no tool was named. The options are passed by value because the browser's
    // RunGame returns 0 at once and its frames run later, after these locals may be gone; code
    // that needs the run to be over cannot follow this call.
    return longshot::RunGame(options);
}
