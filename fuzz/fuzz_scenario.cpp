// Scenario files: the input is read by the scenario parser and, when it parses, played by the runner on
// the game's content with the profile in memory. Waits are cut short (a second, sixty frames, two rounds
// of a repeat) so that an input plays in a moment; everything else is played as written. A failing scenario
// is the expected outcome of most inputs; a crash, a hang or a sanitizer report is a fault.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/scenario/scenario_runner.h"
#include "app/scenario/scenario_script.h"
#include "fuzz/fuzz_loading.h"

namespace {
namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "ls-fuzz-scenario-XXXXXX").string();
        return fs::path(mkdtemp(pattern.data()));
    }();
    return folder;
}

// The word, quoted when it needs to be, as the parser splits it back.
std::string Quoted(const std::string& word) {
    if (!word.empty() && word.find_first_of(" \t\r\"#") == std::string::npos) return word;
    std::string out = "\"";
    for (char c : word) out += c == '"' ? std::string("\\\"") : std::string(1, c);
    return out + "\"";
}

// A number of seconds or frames, capped; one the runner refuses anyway (too long, not a number) is kept.
std::string Capped(const std::string& text, double cap) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(value > cap) || value > 216000) return text;
    return std::to_string(static_cast<int>(cap));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    longshot::fuzz::PrepareOnce();
    const fs::path input = Folder() / "input.scn";
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string error;
    auto script = longshot::ReadScenario(input, error);
    if (!script) return 0;

    // The same commands with the waits cut short.
    std::ostringstream shortened;
    for (auto& command : script->commands) {
        auto& a = command.args;
        if (command.verb == "wait" && !a.empty()) a[0] = Capped(a[0], 1.0);
        if (command.verb == "wait-frames" && !a.empty()) a[0] = Capped(a[0], 60);
        if (command.verb == "hold" && a.size() > 1) a[1] = Capped(a[1], 1.0);
        if (command.verb == "axis" && a.size() > 2) a[2] = Capped(a[2], 1.0);
        if (command.verb == "repeat" && !a.empty()) a[0] = Capped(a[0], 2);
        if (command.verb == "screenshot") continue;
        shortened << command.verb;
        for (const auto& word : a) shortened << " " << Quoted(word);
        shortened << "\n";
    }
    const fs::path played = Folder() / "played.scn";
    std::ofstream(played, std::ios::binary) << shortened.str();

    longshot::RunOptions options;
    options.contentDir = longshot::fuzz::ContentDir();
    std::ostringstream out, err;
    longshot::RunScenario(played, options, out, err);
    return 0;
}
