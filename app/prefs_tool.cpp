/*
 * Turns text into typed profile values and back, for the command line and for other callers that
 * hold a store. A write runs through three gates in order: a type is picked for the key, the text
 * is parsed as that type, and a number is checked against the key's range; the store is touched
 * after that, so refused text leaves it as it was. Reading goes the other way, from the stored
 * type to text. The store passed in is the only state, and a failure travels up as a message in
 * `error`, which the command prints before it returns 1.
 */
#include "app/prefs_tool.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>

#include "engine/core/charconv.h"
#include "game/profile/player_prefs_manager.h"

namespace longshot {

namespace {

// `type` picks the getter, so callers pass what the store reports for the key. None, which a
// missing key has, gives an empty text.
std::string ValueText(const ls::Store& store, const std::string& key, ls::ValueType type) {
    switch (type) {
        case ls::ValueType::Int:
            return std::to_string(store.GetInt(key));
        case ls::ValueType::Float: {
            char buffer[32];
            auto [end, ec] = ls::ToChars(buffer, buffer + sizeof buffer, store.GetFloat(key));
            // The text stops at the returned `end`; the buffer is not read as a zero-terminated
            // string.
            return std::string(buffer, end);
        }
        case ls::ValueType::String:
            return store.GetString(key);
        case ls::ValueType::None:
            break;
    }
    return {};
}

// The whole text must be used up: "12abc" stops at the "a" and is refused. A leading space or "+"
// is refused as well, and 2147483648 fails as out of range.
bool ParseInt(const std::string& text, int32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// As for ints, the number must reach the end of the text. The finite check turns down "nan" and
// "inf" even where the parser reads them, so neither gets into a float key from here.
bool ParseFloat(const std::string& text, float& out) {
    auto [end, ec] = ls::FromChars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Text a reader would take for a number: "+5", "1e3", "nan", "inf", "12345678901". Such text is not
// quietly kept as a string when it is not a number the store can hold.
bool LooksLikeNumber(const std::string& text) {
    std::string rest = text;
    // One sign is dropped at most: "-inf" is compared as "inf", but "+-5" leaves "-5", which does
    // not start like a number.
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) rest.erase(0, 1);
    std::string lower;
    // The cast matters: tolower and isdigit are undefined for a negative char, which bytes outside
    // ASCII can be.
    for (char c : rest) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "nan" || lower == "inf" || lower == "infinity") return true;
    // Past the sign, the first one or two characters decide. "1e999" counts although no float can
    // hold it, and ".5" counts, while a lone "." does not.
    return !rest.empty() &&
           (std::isdigit(static_cast<unsigned char>(rest[0])) ||
            (rest[0] == '.' && rest.size() > 1 && std::isdigit(static_cast<unsigned char>(rest[1]))));
}

// The type a key takes: the one it holds, else the one the game gives it, else the one its value reads
// as. Nothing, with `error` set, for number-like text that fits neither an int nor a float.
std::optional<ls::ValueType> TypeFor(const ls::Store& store, const std::string& key, const std::string& text,
                                     std::string& error) {
    // The stored type wins over the look of the text, so a key that holds a string takes "5" as a
    // string.
    if (ls::ValueType stored = store.TypeOf(key); stored != ls::ValueType::None) return stored;
    if (ls::ValueType known = game::PlayerPrefsManager::TypeOfKey(key); known != ls::ValueType::None)
        return known;
    int32_t i = 0;
    float f = 0;
    if (ParseInt(text, i)) return ls::ValueType::Int;
    // A float needs some character besides digits and "-". "2.5" has one; "12345678901", too big
    // for an int, has none and falls through to the refusal below instead of being rounded to a
    // float.
    if (!text.starts_with('+') && ParseFloat(text, f) &&
        text.find_first_not_of("0123456789-") != std::string::npos)
        return ls::ValueType::Float;
    if (!LooksLikeNumber(text)) return ls::ValueType::String;
    error = key + ": \"" + text +
            "\" reads as a number, but fits neither a 32-bit whole number nor a finite float";
    return std::nullopt;
}

// Numbers of keys the game reads within a range (the sensitivity, level indices and counts, the rifle)
// must lie in it: the game could not use another.
bool WithinRange(const std::string& key, double value, const std::string& text, std::string& error) {
    // No range means no limit, and both ends belong to the range. Taking the value as a double
    // lets ints and floats share this check without rounding, since a double holds every 32-bit
    // int and every float exactly.
    const auto range = game::PlayerPrefsManager::RangeOfKey(key);
    if (!range || (value >= range->lowest && value <= range->highest)) return true;
    error = fmt::format("{} is {}, from {} to {}; \"{}\" is not", key, range->what, range->lowest,
                        range->highest, text);
    return false;
}

}  // namespace

bool SetPrefFromText(ls::Store& store, const std::string& key, const std::string& text, std::string& error) {
    // TypeFor has already filled `error` when it gives no type.
    const std::optional<ls::ValueType> type = TypeFor(store, key, text, error);
    if (!type) return false;
    int32_t i = 0;
    float f = 0;
    bool stored = false;
    switch (*type) {
        case ls::ValueType::Int:
            if (!ParseInt(text, i)) {
                error = key + " holds an int; \"" + text + "\" is not a 32-bit whole number";
                return false;
            }
            if (!WithinRange(key, i, text, error)) return false;
            stored = store.SetInt(key, i);
            break;
        case ls::ValueType::Float:
            // The key's type is settled here, so the digits-only rule for new keys no longer
            // applies: a float key takes "3", and also "12345678901", rounded to the nearest
            // float.
            if (text.starts_with('+') || !ParseFloat(text, f)) {
                error = key + " holds a float; \"" + text + "\" is not a finite number";
                return false;
            }
            if (!WithinRange(key, f, text, error)) return false;
            stored = store.SetFloat(key, f);
            break;
        // Strings land here and are stored as they are, with no range check. TypeFor does not
        // return None.
        default:
            stored = store.SetString(key, text);
            break;
    }
    if (!stored) error = key + " could not be written";
    return stored;
}

std::string PrefText(const ls::Store& store, const std::string& key) {
    return ValueText(store, key, store.TypeOf(key));
}

int RunPrefsCommand(ls::Store& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
    // With no arguments the verb is empty, matches no branch and ends at the usage line. A known
    // verb with the wrong number of words ends there too, with exit code 1.
    const std::string verb = args.empty() ? "" : args[0];
    if (verb == "list" && args.size() == 1) {
        for (const ls::StoreKey& k : store.Keys())
            out << k.key << " " << ls::ValueTypeName(k.type) << " " << ValueText(store, k.key, k.type)
                << "\n";
        return 0;
    }
    if (verb == "get" && args.size() == 2) {
        // Asking for the type first tells a missing key from one that holds an empty string; as
        // text, both would be "".
        ls::ValueType type = store.TypeOf(args[1]);
        if (type == ls::ValueType::None) {
            err << "prefs: no key " << args[1] << "\n";
            return 1;
        }
        out << ValueText(store, args[1], type) << "\n";
        return 0;
    }
    if (verb == "set" && args.size() == 3) {
        std::string error;
        if (!SetPrefFromText(store, args[1], args[2], error)) {
            err << "prefs: " << error << "\n";
            return 1;
        }
        // The value is read back from the store, so an int set from "007" is shown as 7.
        out << args[1] << " = " << PrefText(store, args[1]) << " ("
            << ls::ValueTypeName(store.TypeOf(args[1])) << ")\n";
        return 0;
    }
    if (verb == "reset" && args.size() == 1) {
        if (!store.DeleteAll()) {
            err << "prefs: the profile could not be cleared\n";
            return 1;
        }
        out << "profile cleared\n";
        return 0;
    }
    err << "usage: longshot prefs list | get KEY | set KEY VALUE | reset\n";
    return 1;
}

}  // namespace longshot
