/*
 * Turns the text for a key into its code, trying a decimal number, the table of names, a single
 * letter, "Alpha" with a digit, and F1 to F12 in that order. Case matters except for single
 * letters, and text that fits no form gives nullopt.
 */
#include "engine/input/key_code.h"

#include <charconv>
#include <string>

namespace ls {

namespace {
struct NamedKey {
    std::string_view name;
    KeyCode code;
};
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Delete", KeyCode::Delete},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightShift", KeyCode::RightShift},
    {"LeftShift", KeyCode::LeftShift},
    {"RightControl", KeyCode::RightControl},
    {"LeftControl", KeyCode::LeftControl},
    {"RightAlt", KeyCode::RightAlt},
    {"LeftAlt", KeyCode::LeftAlt},
    {"Mouse0", KeyCode::Mouse0},
    {"Mouse1", KeyCode::Mouse1},
    {"Mouse2", KeyCode::Mouse2},
};
}  // namespace

std::optional<KeyCode> ParseKeyCode(std::string_view text) {
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole text. As numbers come first, "5" means code 5, while the
    // digit key is "Alpha5".
    if (error == std::errc() && end == text.data() + text.size()) {
        if (number > 0 && number <= kMaxKeyCode) return static_cast<KeyCode>(number);
        return std::nullopt;
    }
    for (const auto& key : kNamedKeys)
        if (key.name == text) return key.code;
    // Both cases give the lower-case character's code: "A" and "a" are 97.
    if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z')
        return static_cast<KeyCode>(text[0] - 'A' + 'a');
    if (text.size() == 1 && text[0] >= 'a' && text[0] <= 'z') return static_cast<KeyCode>(text[0]);
    if (text.size() == 6 && text.starts_with("Alpha") && text[5] >= '0' && text[5] <= '9')
        return static_cast<KeyCode>(text[5]);
    if (text.size() >= 2 && text[0] == 'F') {
        int f = 0;
        auto [fend, ferror] = std::from_chars(text.data() + 1, text.data() + text.size(), f);
        // Counts up from F1, so "F12" is F1 + 11; this needs the function keys' codes to be
        // consecutive.
        if (ferror == std::errc() && fend == text.data() + text.size() && f >= 1 && f <= 12)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + f - 1);
    }
    return std::nullopt;
}

}  // namespace ls
