#pragma once
// Values a scenario expects that follow from others: "40 + 25 * EnemyKilled" is 40 and 25 for each
// enemy killed, read from the profile when the expectation is checked.

#include <optional>
#include <string_view>

namespace longshot {

/// Whether `text` is such a sum: terms joined by "+", each a number, a profile key, or NUMBER * KEY.
bool IsPrefSum(std::string_view text);

/// The sum's value with the profile's numbers as they are now; nothing when a term is no number and no
/// key holding a number.
std::optional<double> EvaluatePrefSum(std::string_view text);

}  // namespace longshot
