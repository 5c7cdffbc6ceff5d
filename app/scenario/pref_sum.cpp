/*
 * Works out sums of products by splitting the text at each "+" and each term at "*", so
 * multiplication binds tighter. Every factor is a number or a profile key looked up at that
 * moment, and one bad factor voids the whole result. IsPrefSum is only a quick look at the
 * characters: a text it accepts may still evaluate to nothing.
 */
#include "app/scenario/pref_sum.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "app/prefs_tool.h"
#include "engine/core/charconv.h"
#include "engine/store/profile.h"

namespace longshot {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::optional<double> Number(std::string_view text) {
    double value = 0;
    auto [end, ec] = ls::FromChars(text.data(), text.data() + text.size(), value);
    // The whole text must be read, so "40x" is no number, and neither is an infinity or NaN.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A number, or the number a profile key holds now.
std::optional<double> Factor(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    if (auto value = Number(text)) return value;
    const std::string key(text);
    if (!ls::Profile().HasKey(key)) return std::nullopt;
    return Number(PrefText(ls::Profile(), key));
}

}  // namespace

// Needs both an operator and a letter, so "2+3" and a lone key are no sums.
bool IsPrefSum(std::string_view text) {
    return text.find_first_of("+*") != std::string_view::npos &&
           std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

std::optional<double> EvaluatePrefSum(std::string_view text) {
    double sum = 0;
    // The "<=" gives a trailing "+" its empty last term, which Factor refuses; empty text fails
    // the same way.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t plus = std::min(text.find('+', start), text.size());
        const std::string_view term = text.substr(start, plus - start);
        double product = 1;
        for (std::size_t from = 0; from <= term.size();) {
            const std::size_t times = std::min(term.find('*', from), term.size());
            const auto factor = Factor(term.substr(from, times - from));
            if (!factor) return std::nullopt;
            product *= *factor;
            from = times + 1;
        }
        // With EnemyKilled at 3, "40 + 25 * EnemyKilled" adds 40, then 75, for 115.
        sum += product;
        start = plus + 1;
    }
    return sum;
}

}  // namespace longshot
