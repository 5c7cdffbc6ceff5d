#pragma once
// What the command line asks of a run of the game.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace longshot {

struct RunOptions {
    bool headless = false;
    bool verbose = false;
    bool frameTime = false;         // start with the frame-time overlay shown (F3 switches it)
    std::string scene;              // empty: the first scene of the scene list
    std::optional<int> frames;      // stop after this many frames
    std::optional<double> seconds;  // or after this many seconds of frames at the target rate
    uint64_t seed = 1;
    std::filesystem::path dataDir;     // empty: the user's data folder
    std::filesystem::path contentDir;  // empty: the content folder next to the build
    std::filesystem::path screenshot;  // window runs: save the last frame here (with `frames`)
    std::optional<int> quality;        // graphics quality level 0..5 to start at
    bool keepProfileInMemory = false;  // scenarios without --data-dir: profile and analytics in memory
    bool window = false;               // scenarios: play in the game's window instead of headless
    bool range = false;                // open the firing range, with a profile in memory
    std::filesystem::path record;      // write a recording of the session here (empty: none)
};

}  // namespace longshot
