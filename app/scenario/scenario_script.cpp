/*
 * Turns a scenario's text into a list of checked commands, so that a malformed line is reported as
 * "FILE:LINE: ..." before anything is played. ReadScenario takes the file line by line: it splits
 * a line into words, looks the first one up in the command table, checks the argument count and
 * then the rules of wait-until, repeat and end. Alongside, it adds up the longest possible waiting
 * time and refuses a script that exceeds the limit. The first problem ends the reading with a
 * message in `error` and no script.
 */
#include "app/scenario/scenario_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

#include "app/scenario/scenario_commands.h"
#include "engine/core/charconv.h"

namespace longshot {

namespace {
// Whether words[first...] are an expectation with its words, as its own line would be, or several
// joined by "or".
bool IsExpectation(const std::vector<std::string>& words, std::size_t first) {
    // The start is clamped to the end of `words`, so a line that is too short gives an empty range
    // instead of an iterator past the end.
    for (auto at = words.begin() + static_cast<std::ptrdiff_t>(std::min(first, words.size()));;) {
        // Each round checks one alternative, the words from `at` up to the next "or". For
        // "expect-a 1 or expect-b" the first round sees "expect-a 1" and the second "expect-b".
        const auto next = std::find(at, words.end(), kExpectationOr);
        // `at == next` must be tested first, since `at` may be the end here. It also refuses a
        // leading, doubled or trailing "or". expect-quit is refused even where the command table
        // knows it.
        if (at == next || !at->starts_with("expect-") || *at == "expect-quit") return false;
        const ScenarioCommandShape* inner = FindScenarioCommand(*at);
        const auto given = static_cast<std::size_t>(next - at - 1);
        if (!inner || given < inner->fewest || given > inner->most) return false;
        if (next == words.end()) return true;
        at = next + 1;
    }
}

// The longest a scenario may wait in all, counting each wait-until at its limit: hours of waits are a
// typo, or a scenario that would never end.
constexpr int kMaxTotalWaitSeconds = 3600;

// The seconds a command waits at most, from its words: 0 for commands that do not wait and for numbers
// the runner refuses on their own line (not numbers, not finite, negative, past an hour).
double WaitOf(const std::vector<std::string>& words) {
    // Needs at least one word; ReadScenario skips empty lines before it calls this.
    const ScenarioCommandShape* shape = FindScenarioCommand(words[0]);
    // Index 0 is the command's own name, so a timeWord of 0 can stand for "does not wait".
    if (!shape || shape->timeWord == 0 || shape->timeWord >= words.size()) return 0;
    const std::size_t at = shape->timeWord;
    const double scale = shape->secondsPerUnit;
    const std::string& text = words[at];
    double value = 0;
    const auto [end, error] = ls::FromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return 0;
    // The limit applies after scaling: 20 units at 0.5 seconds each count as 10. A NaN fails the
    // comparison and so counts as 0 too, which keeps it out of the running sum.
    return value * scale <= kMaxTotalWaitSeconds ? value * scale : 0;
}
}  // namespace

// The whole text must be the number: "12x" is refused because parsing stops before the end. Use
// `out` only after a true result.
bool ParseScenarioNumber(const std::string& text, float& out) {
    auto [end, ec] = ls::FromChars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Splits at spaces, tabs and carriage returns, so files with Windows line ends read the same. A
// quote opens a quoted word only at the word's start; inside a bare word it is an ordinary
// character. Returns false for an unclosed quote, with `words` holding just those before it.
bool SplitScenarioLine(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // Only \" is an escape; a backslash before anything else stays in the word. So
                // "a\"b" in quotes gives a"b.
                if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '"') {
                    word += '"';
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        // Also reached for "", which makes an empty word that counts as an argument.
        words.push_back(std::move(word));
    }
    return true;
}

std::optional<ScenarioScript> ReadScenario(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The error_code overloads report a failed lookup through the result instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + (std::filesystem::exists(file, ec) ? ": not a file" : ": no such file");
        return std::nullopt;
    }
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    ScenarioScript script{file, {}};
    std::string text;
    int lineNumber = 0;
    // Lines are counted from 1, so 0 is free to mean that no repeat is open.
    int openRepeat = 0;  // the line of the repeat whose end is still to come
    double rounds = 1;   // how many times the line's waits count: a repeat's rounds inside it
    double waits = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        std::vector<std::string> words;
        const std::string where = file.string() + ":" + std::to_string(lineNumber) + ": ";
        if (!SplitScenarioLine(text, words)) {
            error = where + "a quote is not closed";
            return std::nullopt;
        }
        if (words.empty() || words[0].starts_with("#")) continue;
        const ScenarioCommandShape* shape = FindScenarioCommand(words[0]);
        if (!shape) {
            error = where + "unknown command \"" + words[0] + "\"";
            return std::nullopt;
        }
        const std::size_t given = words.size() - 1;
        // Comes before the checks below because they index words[1] and words[2] directly, relying
        // on the table's minimum for those commands.
        if (given < shape->fewest || given > shape->most) {
            error = where + words[0] + " takes " + std::to_string(shape->fewest) +
                    (shape->most != shape->fewest ? " to " + std::to_string(shape->most) : "") +
                    " arguments, got " + std::to_string(given);
            return std::nullopt;
        }
        // wait-until SECONDS EXPECTATION: the expectation's own words are checked as its line would be.
        if (words[0] == "wait-until" && !IsExpectation(words, 2)) {
            error = where +
                    "wait-until waits for an expectation with its words (wait-until 10 expect-active "
                    "levelCompletedScreen true), not \"" +
                    words[2] + "\"";
            return std::nullopt;
        }
        // repeat ROUNDS until EXPECTATION ... end: one level deep.
        if (words[0] == "repeat") {
            if (words[2] != "until" || !IsExpectation(words, 3)) {
                error = where +
                        "repeat plays the lines up to its end until an expectation holds (repeat 6 until "
                        "expect-in-sight Prisoner 0)";
                return std::nullopt;
            }
            if (openRepeat) {
                error = where + "a repeat inside a repeat (line " + std::to_string(openRepeat) + ")";
                return std::nullopt;
            }
            openRepeat = lineNumber;
            double most = 1;
            const auto [end, bad] = ls::FromChars(words[1].data(), words[1].data() + words[1].size(), most);
            // A count that is unreadable or not above 1 weighs the waits once, so it cannot shrink
            // the total.
            rounds = bad == std::errc() && end == words[1].data() + words[1].size() && most > 1 ? most : 1;
        }
        if (words[0] == "end") {
            if (!openRepeat) {
                error = where + "end without a repeat";
                return std::nullopt;
            }
            // Closes the repeat before the sum below, so lines after it count once again.
            openRepeat = 0;
            rounds = 1;
        }
        // Inside "repeat 6 until ...", a wait of 10 seconds adds 60, as if the expectation never
        // held early.
        waits += WaitOf(words) * rounds;
        if (waits > kMaxTotalWaitSeconds) {
            error = where + "the scenario's waits add up to more than " +
                    std::to_string(kMaxTotalWaitSeconds) + " seconds (an hour of play) by this line";
            return std::nullopt;
        }
        // repeat and end are stored like other commands, each with its line number; the arguments
        // leave out the name.
        script.commands.push_back(
            {lineNumber, words[0], std::vector<std::string>(words.begin() + 1, words.end())});
    }
    // getline also stops on a read error. Testing this first keeps a half-read file from being
    // reported as a repeat without its end.
    if (in.bad()) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    // Names the line where the repeat opened, not the last line of the file.
    if (openRepeat) {
        error = file.string() + ":" + std::to_string(openRepeat) + ": repeat has no end";
        return std::nullopt;
    }
    // A file with only blank lines and # lines is an error, not a scenario that passes.
    if (script.commands.empty()) {
        error = file.string() + ": holds no commands";
        return std::nullopt;
    }
    return script;
}

}  // namespace longshot
