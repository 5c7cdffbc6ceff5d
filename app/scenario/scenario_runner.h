#pragma once
// `longshot scenario FILE [--window]`: plays a scenario headless (or in the game's window), as a player
// would, and checks what a player would see. Without --data-dir the profile and the analytics live in
// memory, so a scenario never touches the player's own profile.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/options.h"
#include "app/scenario/scenario_script.h"

namespace longshot {

class Recorder;
class ScenarioView;

/// Plays the commands of `script` in the current application, which the caller made and configured
/// (RegisterAllTypes, ConfigureApplication). Returns "" when every expectation held, else
/// "FILE:LINE: verb: what was expected and seen". Screenshots draw through `view` (none: no drawing).
/// With a `recorder`, every frame and what the scenario feeds the game is recorded; a `call` cannot be.
std::string PlayScenario(const ScenarioScript& script, std::ostream& out, ScenarioView* view = nullptr,
                         Recorder* recorder = nullptr);

/// Returns 0 when every expectation held, else 1 after printing the failing line, what was expected
/// and what was seen. Either way its last line on `out` tells the game seconds played (scaled time, so
/// a frozen briefing counts nothing) and the shots fired.
int RunScenario(const std::filesystem::path& file, RunOptions options, std::ostream& out, std::ostream& err);

}  // namespace longshot
