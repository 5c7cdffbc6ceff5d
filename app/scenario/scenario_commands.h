#pragma once
// What the scenario reader knows of each command before anything runs: how many words follow its verb,
// and which of them is a time it waits (the waits of a scenario are capped in all). The commands live
// in one table, beside what each does, in the runner (scenario_runner.cpp).

#include <cstddef>
#include <string_view>

namespace longshot {

struct ScenarioCommandShape {
    /// Fewest and most words after the verb.
    std::size_t fewest = 0;
    std::size_t most = 0;
    /// The word that is a time the command waits, counting the first after the verb as 1; 0 for none.
    std::size_t timeWord = 0;
    /// Seconds in one unit of that word.
    double secondsPerUnit = 1.0;
};

/// The word between expectations of which one is to hold (wait-until 10 expect-in-sight Prisoner 1+ or
/// expect-live Prisoner 0).
inline constexpr std::string_view kExpectationOr = "or";

/// The shape of the command `verb`; none when the language has no such command.
const ScenarioCommandShape* FindScenarioCommand(std::string_view verb);

}  // namespace longshot
