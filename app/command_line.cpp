#include "app/command_line.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace longshot {

namespace {

// A finite number the option's text holds in full, or nothing ("12x", "", "nan" and "inf" are none).
std::optional<double> NumberIn(const std::string& text) {
    try {
        size_t used = 0;
        const double value = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(value)) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

CLI::Validator WholeNumberAboveZero() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::optional<double> value = NumberIn(text);
            constexpr double kMost = std::numeric_limits<int32_t>::max();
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

std::optional<int> ParseCommandLine(CLI::App& cli, int argc, const char* const* argv, std::ostream& out,
                                    std::ostream& err) {
    try {
        cli.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return cli.exit(error, out, err);
        err << "longshot: " << error.what() << " (see longshot --help)\n";
        return kUsageError;
    }
}

}  // namespace longshot
