/*
 * Converts analytics parameter values to text and tests text against them, comparing numbers by
 * parsed value rather than by spelling.
 */
#include "engine/services/analytics.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/core/charconv.h"

namespace ls {
namespace {

template <class Number>
bool ReadsAs(std::string_view text, Number expected) {
    Number parsed{};
    const auto [end, error] = FromChars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be consumed, so "12x" does not match 12 although its first two
    // characters parse.
    return error == std::errc() && end == text.data() + text.size() && parsed == expected;
}

}  // namespace

std::string AnalyticsValueText(const AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
}

bool AnalyticsValueMatches(const AnalyticsValue& value, std::string_view text) {
    // The stored type picks the parser.
    if (const auto* integer = std::get_if<std::int32_t>(&value)) return ReadsAs(text, *integer);
    if (const auto* real = std::get_if<float>(&value)) return ReadsAs(text, *real);
    return std::get<std::string>(value) == text;
}

}  // namespace ls
