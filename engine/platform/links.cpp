/*
 * Vets link addresses before they are opened and makes arbitrary text printable for the log. Both
 * work on single bytes and keep no state.
 */
#include "engine/platform/links.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace ls {
namespace {

// `prefix` is in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length test must come first, since `std::equal` reads as many characters of `text` as
    // `prefix` has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               // `std::tolower` is undefined for negative values, which a plain char above 0x7f
               // can be.
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

bool IsSpaceOrControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
}

}  // namespace

// The reasons are string literals, so the returned view stays valid after the call.
std::optional<std::string_view> LinkRefusal(std::string_view address) {
    if (address.empty()) return "the address is empty";
    if (std::any_of(address.begin(), address.end(), IsSpaceOrControl)) {
        return "the address holds a space or a control character";
    }
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else if (StartsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return "only http and https addresses are opened";
    }
    // Without a delimiter, `find_first_of` gives npos and the whole rest is taken. A port stays
    // in: `name:80/x` yields `name:80`.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.front() == '@' || host.front() == ':') return "the address has no host";
    return std::nullopt;
}

std::string PrintableForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A newline becomes the four characters `\x0a`, and a UTF-8 letter of two bytes becomes
        // two such escapes.
        if (byte < 0x20 || byte > 0x7e) {
            out += fmt::format("\\x{:02x}", byte);
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace ls
