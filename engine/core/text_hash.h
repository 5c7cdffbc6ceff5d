#pragma once
// Hashing text for maps keyed by std::string that are looked up with a std::string_view, without
// making a std::string (and allocating) for each look-up.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ls {

/// The hash of a text map that takes std::string_view keys in find (`is_transparent`).
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// A map from text to T whose look-ups by std::string_view allocate nothing.
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

}  // namespace ls
