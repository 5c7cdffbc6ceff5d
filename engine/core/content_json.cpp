#include "engine/core/content_json.h"

#include <fmt/format.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/content_error.h"

namespace ls {

namespace {

std::string Prefix(std::string_view fileName) {
    return fileName.empty() ? std::string() : std::string(fileName) + ": ";
}

// The line of `text` at `offset`, counted from 1.
std::size_t LineAt(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n';
    return line;
}

// Where the nesting first goes deeper than the limit, or npos. Brackets inside strings do not count.
std::size_t TooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxContentDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at ": keep what follows.
std::string LibraryText(const nlohmann::json::exception& e) {
    std::string text = e.what();
    if (auto at = text.find("parse error at "); at != std::string::npos) return text.substr(at + 15);
    if (auto at = text.find("] "); at != std::string::npos) return text.substr(at + 2);
    return text;
}

// Reads the text as the parser asks for it and remembers how far it has read, so that a key given twice
// can be told by its line (the parser's callbacks do not say where they are).
class ReadingPlace {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    ReadingPlace(const char* at, const char** furthest) : at_(at), furthest_(furthest) {}
    reference operator*() const {
        *furthest_ = at_;
        return *at_;
    }
    ReadingPlace& operator++() {
        ++at_;
        return *this;
    }
    ReadingPlace operator++(int) {
        ReadingPlace before = *this;
        ++at_;
        return before;
    }
    bool operator==(const ReadingPlace& other) const { return at_ == other.at_; }

  private:
    const char* at_;
    const char** furthest_;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

nlohmann::json ParseContentJson(std::string_view text, std::string_view fileName) {
    if (text.size() > kMaxContentBytes)
        throw ContentError(fmt::format("{}larger than {} MB", Prefix(fileName), kMaxContentBytes >> 20));
    if (const std::size_t at = TooDeepAt(text); at != std::string_view::npos)
        throw ContentError(fmt::format("{}nested deeper than {} levels (line {})", Prefix(fileName),
                                       kMaxContentDepth, LineAt(text, at)));
    // The parser would skip a byte-order mark and keep the last of a key given twice: both are refused,
    // since what the author sees is not what the game reads.
    if (text.starts_with(kByteOrderMark))
        throw ContentError(
            fmt::format("{}starts with a byte-order mark: save it as UTF-8 without one", Prefix(fileName)));
    const char* furthest = text.data();
    std::vector<std::set<std::string>> keysOfObjects;
    const auto noKeyTwice = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start)
            keysOfObjects.emplace_back();
        else if (event == Event::object_end)
            keysOfObjects.pop_back();
        else if (event == Event::key && !keysOfObjects.back().insert(parsed.get<std::string>()).second)
            throw ContentError(fmt::format("{}the key \"{}\" is given twice in one object (line {})",
                                           Prefix(fileName), parsed.get<std::string>(),
                                           LineAt(text, static_cast<std::size_t>(furthest - text.data()))));
        return true;
    };
    try {
        return nlohmann::json::parse(ReadingPlace(text.data(), &furthest),
                                     ReadingPlace(text.data() + text.size(), &furthest), noKeyTwice);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(fmt::format("{}not JSON ({})", Prefix(fileName), LibraryText(e)));
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("number overflow parsing '1e400'") comes without a place.
        const std::string what = LibraryText(e);
        const auto quote = what.find('\'');
        const std::string token =
            quote == std::string::npos ? std::string() : what.substr(quote + 1, what.size() - quote - 2);
        const std::size_t at = token.empty() ? std::string_view::npos : text.find(token);
        if (at == std::string_view::npos)
            throw ContentError(fmt::format("{}not JSON ({})", Prefix(fileName), what));
        throw ContentError(fmt::format("{}not JSON (line {}: {})", Prefix(fileName), LineAt(text, at), what));
    }
}

}  // namespace ls
