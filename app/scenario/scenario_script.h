#pragma once
// Scenario files: one command a line, words separated by spaces, "double quotes" around a word with
// spaces in it, `#` starting a comment line. The whole file is read and checked before anything runs.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace longshot {

struct ScenarioCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

struct ScenarioScript {
    std::filesystem::path file;
    std::vector<ScenarioCommand> commands;
};

/// Reads a scenario. On a problem (no such file, a folder, no command at all, an unknown command, a
/// wrong number of words, an unclosed quote, waits adding up to more than an hour) returns nothing and sets
/// `error` to "FILE:LINE: what" (or "FILE: what").
std::optional<ScenarioScript> ReadScenario(const std::filesystem::path& file, std::string& error);

/// Splits one line into words; a quoted word keeps its spaces (\" inside it is a quote). False for an
/// unclosed quote.
bool SplitScenarioLine(const std::string& line, std::vector<std::string>& words);

/// A finite number written out whole ("2.5", "-1"); false for "nan", "inf" and anything else, which
/// are no time, value or argument a player could give.
bool ParseScenarioNumber(const std::string& text, float& out);

}  // namespace longshot
