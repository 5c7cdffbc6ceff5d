#pragma once
// Names for the cases of a parameterised test, made of the case's own words, so that a test's name says
// its case and stays the same from run to run: "head:enemy1 enemy2" reads "HeadEnemy1Enemy2".
// GoogleTest takes letters, digits and underscores.

#include <cctype>
#include <string>
#include <string_view>

namespace ls::test {

inline std::string CaseName(std::string_view words) {
    std::string name;
    bool wordStarts = true;
    for (const char c : words) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u)) {
            wordStarts = true;
            continue;
        }
        name += wordStarts ? static_cast<char>(std::toupper(u)) : c;
        wordStarts = false;
    }
    return name;
}

}  // namespace ls::test
