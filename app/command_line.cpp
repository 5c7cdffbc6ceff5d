/*
 * Turns the text of command-line options into accepted values or one short refusal. Each validator
 * returns an empty string to accept and a message to refuse, and CLI11 raises a refusal as a parse
 * error. ParseCommandLine catches that error at the single point where parsing can end the
 * program.
 */
#include "app/command_line.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/charconv.h"

namespace longshot {

namespace {

// A finite number the option's text holds in full, or nothing ("12x", "", "nan", "inf" and "1e400" are
// none).
std::optional<double> NumberIn(const std::string& text) {
    double value = 0;
    const auto [end, error] = ls::FromChars(text.data(), text.data() + text.size(), value);
    // "12x" parses as 12 but `end` stops at the x, so the end must be compared too. The finite
    // test matters to NumberAboveZero, since infinity is above 0.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

CLI::Validator WholeNumberAboveZero() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::optional<double> value = NumberIn(text);
            constexpr double kMost = std::numeric_limits<int32_t>::max();
            // `!value` comes first because the other tests read the value. 2.5 is refused as its
            // floor is 2, and 2147483648 as it would not fit an int.
            if (!value || *value < 1 || *value > kMost || std::floor(*value) != *value)
                return "must be a whole number from 1 to 2147483647 (got " + text + ")";
            return {};
        },
        "N>0");
}

CLI::Validator NumberAboveZero() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::optional<double> value = NumberIn(text);
            if (!value || !(*value > 0)) return "must be a number above 0 (got " + text + ")";
            return {};
        },
        "S>0");
}

CLI::Validator NotEmpty() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return text.empty() ? "must be a folder, not an empty name" : "";
        },
        "DIR");
}

std::optional<int> ParseCommandLine(CLI::App& cli, int argc, const char* const* argv, std::ostream& out,
                                    std::ostream& err) {
    try {
        cli.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        // CLI11 reports --help and --version by throwing as well, with the code for success;
        // `exit` then prints their text and returns 0.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return cli.exit(error, out, err);
        err << "longshot: " << error.what() << " (see longshot --help)\n";
        return kUsageError;
    }
}

}  // namespace longshot
