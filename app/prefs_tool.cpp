#include "app/prefs_tool.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace longshot {

namespace {

std::string ValueText(const ls::Store& store, const std::string& key, ls::ValueType type) {
    switch (type) {
        case ls::ValueType::Int: return std::to_string(store.GetInt(key));
        case ls::ValueType::Float: {
            char buffer[32];
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, store.GetFloat(key));
            return std::string(buffer, end);
        }
        case ls::ValueType::String: return store.GetString(key);
        case ls::ValueType::None: break;
    }
    return {};
}

bool ParseInt(const std::string& text, int32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

bool SetPrefFromText(ls::Store& store, const std::string& key, const std::string& text, std::string& error) {
    // A stored key keeps its type; a new key takes the type its value reads as.
    ls::ValueType type = store.TypeOf(key);
    int32_t i = 0;
    float f = 0;
    if (type == ls::ValueType::None) {
        if (ParseInt(text, i)) type = ls::ValueType::Int;
        else if (ParseFloat(text, f)) type = ls::ValueType::Float;
        else type = ls::ValueType::String;
    }
    bool stored = false;
    switch (type) {
        case ls::ValueType::Int:
            if (!ParseInt(text, i)) {
                error = key + " holds an int; \"" + text + "\" is not a whole number";
                return false;
            }
            stored = store.SetInt(key, i);
            break;
        case ls::ValueType::Float:
            if (!ParseFloat(text, f)) {
                error = key + " holds a float; \"" + text + "\" is not a number";
                return false;
            }
            stored = store.SetFloat(key, f);
            break;
        default: stored = store.SetString(key, text); break;
    }
    if (!stored) error = key + " could not be written";
    return stored;
}

std::string PrefText(const ls::Store& store, const std::string& key) { return ValueText(store, key, store.TypeOf(key)); }

int RunPrefsCommand(ls::Store& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::string verb = args.empty() ? "" : args[0];
    if (verb == "list" && args.size() == 1) {
        for (const ls::StoreKey& k : store.Keys())
            out << k.key << " " << ls::ValueTypeName(k.type) << " " << ValueText(store, k.key, k.type) << "\n";
        return 0;
    }
    if (verb == "get" && args.size() == 2) {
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
        out << args[1] << " = " << PrefText(store, args[1]) << " (" << ls::ValueTypeName(store.TypeOf(args[1])) << ")\n";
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
