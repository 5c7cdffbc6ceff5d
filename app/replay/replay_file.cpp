/*
 * Converts recordings between text lines and lists of words. ReplayLine and SplitReplayLine are a
 * matched pair: what one quotes and escapes, the other must undo, or a replay gets different words
 * from those recorded. ReadReplay checks the header, splits line after line, pulls the seed and
 * the quality out into their own fields and keeps the rest in file order. It judges neither the
 * names nor the values of those other items; that is left to whoever applies them.
 */
#include "app/replay/replay_file.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>

namespace longshot {

namespace {
// The recorder writes this same text as its own literal, so the two must change together. The
// first line has to match exactly, without trailing blanks or a carriage return.
constexpr const char* kHeader = "longshot-replay 1";

// Parsing as unsigned refuses "-1", and 4294967296 is out of range.
bool ParseSeed(const std::string& text, uint32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::string ReplayNumber(double value) { return fmt::format("{}", value); }
// Floats need their own overload: 0.1f gives "0.1" here, but widened to double it would give
// "0.10000000149011612".
std::string ReplayNumber(float value) { return fmt::format("{}", value); }

std::string ReplayLine(const ReplayItem& words) {
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty()) line += ' ';
        // An empty word must be quoted, or it would vanish between two spaces and shift the words
        // after it.
        if (!word.empty() && word.find_first_of(" \t\r\n\"\\#") == std::string::npos) {
            line += word;
            continue;
        }
        line += '"';
        for (char c : word) {
            if (c == '"' || c == '\\') line += '\\';
            // A new line becomes the two characters \n, because ReadReplay cuts the file at real
            // new lines and the item has to stay on one.
            if (c == '\n')
                line += "\\n";
            else
                line += c;
        }
        line += '"';
    }
    return line;
}

// Blanks separate words outside quotes only. On false, `words` may already hold the words before
// the open quote.
bool SplitReplayLine(const std::string& line, ReplayItem& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        } else {
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                // A backslash takes the next character with it, so \" does not close the word. As
                // the last character of the line it stands for itself, and the quote is then
                // unclosed anyway.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    ++i;
                    word += line[i] == 'n' ? '\n' : line[i];
                } else {
                    word += line[i];
                }
            }
            if (!closed) return false;
        }
        words.push_back(std::move(word));
    }
    return true;
}

std::optional<ReplayFile> ReadReplay(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The error_code overloads report trouble through the return value instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + (std::filesystem::exists(file, ec) ? ": not a file" : ": no such file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        error = file.string() + ": not a recording of the game (its first line is not \"" + kHeader + "\")";
        return std::nullopt;
    }
    ReplayFile replay;
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        ReplayItem words;
        if (!SplitReplayLine(line, words)) {
            error = fmt::format("{}:{}: a quote is not closed", file.string(), number);
            return std::nullopt;
        }
        // Blank lines are dropped here, so each kept item has at least one word. RunReplay and
        // ApplyItem rely on that when they read the first word unchecked.
        if (words.empty()) continue;
        if (words[0] == "seed") {
            if (words.size() != 2 || !ParseSeed(words[1], replay.seed)) {
                error = fmt::format("{}:{}: a seed is a whole number from 0 to 4294967295", file.string(),
                                    number);
                return std::nullopt;
            }
            // The seed and quality stay out of `items`, since ApplyItem knows neither and would
            // stop the replay. If a line is repeated, the last one counts.
            continue;
        }
        if (words[0] == "quality") {
            // Starting at -1 sends a missing value or one that is not a number into the range
            // error below, as from_chars leaves the variable alone when it fails.
            int quality = -1;
            if (words.size() == 2)
                std::from_chars(words[1].data(), words[1].data() + words[1].size(), quality);
            if (quality < 0 || quality > 5) {
                error = fmt::format("{}:{}: a quality level is 0 to 5", file.string(), number);
                return std::nullopt;
            }
            replay.quality = quality;
            continue;
        }
        replay.items.push_back(std::move(words));
    }
    // The loop ends the same way at the end of the file and on a read error; only bad() tells them
    // apart.
    if (in.bad()) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    return replay;
}

}  // namespace longshot
