#include "engine/core/content_json.h"

#include <fmt/format.h>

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
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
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

}  // namespace

nlohmann::json ParseContentJson(std::string_view text, std::string_view fileName) {
    if (text.size() > kMaxContentBytes)
        throw ContentError(fmt::format("{}larger than {} MB", Prefix(fileName), kMaxContentBytes >> 20));
    if (const std::size_t at = TooDeepAt(text); at != std::string_view::npos)
        throw ContentError(fmt::format("{}nested deeper than {} levels (line {})", Prefix(fileName), kMaxContentDepth,
                                       LineAt(text, at)));
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(fmt::format("{}not JSON ({})", Prefix(fileName), LibraryText(e)));
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("number overflow parsing '1e400'") comes without a place.
        const std::string what = LibraryText(e);
        const auto quote = what.find('\'');
        const std::string token = quote == std::string::npos ? std::string() : what.substr(quote + 1, what.size() - quote - 2);
        const std::size_t at = token.empty() ? std::string_view::npos : text.find(token);
        if (at == std::string_view::npos) throw ContentError(fmt::format("{}not JSON ({})", Prefix(fileName), what));
        throw ContentError(fmt::format("{}not JSON (line {}: {})", Prefix(fileName), LineAt(text, at), what));
    }
}

}  // namespace ls
