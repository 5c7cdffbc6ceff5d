/*
 * Turns the JSON values of fields into engine values, refusing what doesn't fit, and writes
 * rotations and references back. A refusal raised here is a ContentError that starts with ": ",
 * and each enclosing level puts its own piece of the path in front as the exception climbs.
 * References are read in two stages: the text is split and its object resolved through the
 * LoadContext, then a component is picked on that object if the field wants one. The functions
 * share no state.
 */
#include "engine/core/field_traits.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/content_error.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"

namespace ls::detail {

// Joined to a field "shots", "[2]: expected a number" gives "shots[2]: ..." and "speed: ..." gives
// "shots.speed: ...". Text with neither prefix is taken for a field name, so a message about the
// value itself must start with ": ".
std::string PathJoin(const std::string& inner) {
    if (inner.rfind(": ", 0) == 0 || inner.rfind("[", 0) == 0) return inner;
    return "." + inner;
}

void ThrowFieldType(const char* expected, const nlohmann::json& got) {
    throw ContentError(std::string(": expected ") + expected + ", got " + got.dump());
}

void ThrowAt(const std::string& where, const std::string& message) {
    throw ContentError(where + ": " + message);
}

// Call it only inside a catch block: the bare `throw` needs an exception in flight, else the
// program terminates. Nested arrays build up from the inside, so "[1]: ..." becomes "[2][1]: ...".
// Exceptions of other types pass through unchanged.
void RethrowElement(std::size_t index) {
    try {
        throw;
    } catch (const ContentError& e) {
        throw ContentError("[" + std::to_string(index) + "]" + PathJoin(e.what()));
    }
}

// 2.0 is refused as well, because the parser stores it as a floating-point number.
bool FitsInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= INT32_MAX;
    return value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
           value.get<int64_t>() <= INT32_MAX;
}

float LoadFloat(const nlohmann::json& value) {
    if (!value.is_number()) ThrowFieldType("a number", value);
    // Checked as a double, before narrowing loses the evidence. The negated `<=` also refuses NaN,
    // for which the comparison is false.
    const double number = value.get<double>();
    // 1e39 would load as infinity.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max()))
        ThrowAt("", "expected a number that fits a float (at most 3.4e38 either way), got " + value.dump());
    return static_cast<float>(number);
}

Vec3 LoadVec(const nlohmann::json& value, int size) {
    if (!value.is_array() || static_cast<int>(value.size()) != size) {
        std::string expected = "an array of " + std::to_string(size) + " numbers";
        ThrowFieldType(expected.c_str(), value);
    }
    Vec3 out = kVec3Zero;
    for (int i = 0; i < size; ++i) {
        // A wrong kind of element is reported against the whole array, one too large for a float
        // by its index: [1, 1e39, 2] gives "[1]: expected a number that fits a float...".
        if (!value[static_cast<std::size_t>(i)].is_number()) {
            std::string expected = "an array of " + std::to_string(size) + " numbers";
            ThrowFieldType(expected.c_str(), value);
        }
        try {
            out[i] = LoadFloat(value[static_cast<std::size_t>(i)]);
        } catch (const ContentError&) {
            RethrowElement(static_cast<std::size_t>(i));
        }
    }
    return out;
}

Quat LoadEuler(const nlohmann::json& value) { return Euler(LoadVec(value, 3)); }

// A quaternion doesn't keep the triple it was authored with, so the saved angles may differ from
// the loaded ones.
nlohmann::json SaveEuler(const Quat& q) {
    Vec3 e = EulerAngles(q);
    return {e.x, e.y, e.z};
}

namespace {
// How a colour written "#rrggbb" or "#rrggbbaa" reads as [r, g, b, a], for the message refusing it.
std::string HexAsChannels(const std::string& text) {
    // Empty means "not a hex colour". Checking the digits here keeps std::stoi below from
    // throwing.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return {};
    std::string channels;
    // Runs four times even for the short form, whose missing alpha counts as 255: "#ff8000" gives
    // "[1, 0.502, 0, 1]".
    for (std::size_t at = 1; at < 9; at += 2) {
        const int value = at < text.size() ? std::stoi(text.substr(at, 2), nullptr, 16) : 255;
        channels +=
            (channels.empty() ? "" : ", ") + fmt::format("{:g}", std::round(value / 255.0 * 1000) / 1000);
    }
    return "[" + channels + "]";
}
}  // namespace

Color LoadColor(const nlohmann::json& value) {
    constexpr const char* kColour = "a colour [r, g, b, a] (four numbers, 0 to 1)";
    if (value.is_string()) {
        // "#rrggbb" also names objects: colours are written one way, as numbers.
        const std::string channels = HexAsChannels(value.get<std::string>());
        if (!channels.empty())
            ThrowAt("",
                    std::string("expected ") + kColour + ", got " + value.dump() + ": write it " + channels);
    } else if (value.is_array() && value.size() == 4) {
        Color c;
        float* channels[] = {&c.r, &c.g, &c.b, &c.a};
        // Stays false after the first element that isn't a number, so the refusal at the end
        // quotes the whole array.
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            ok = ok && value[i].is_number();
            if (ok) *channels[i] = LoadFloat(value[i]);
        }
        if (ok) return c;
    }
    ThrowFieldType(kColour, value);
}

// `typeName` is written only when there is a colon, so pass it in empty. "#rig/Gun:Animator"
// resolves "rig/Gun" and sets "Animator".
GameObject* LoadObjectRef(const nlohmann::json& value, LoadContext& context, std::string& typeName) {
    if (!value.is_string() || value.get<std::string>().rfind('#', 0) != 0)
        ThrowFieldType("a reference \"#id\" or \"#id/Child/Path\", with \":Type\" for a component (or null)",
                       value);
    std::string text = value.get<std::string>().substr(1);
    std::string id = text;
    if (auto colon = text.find(':'); colon != std::string::npos) {
        id = text.substr(0, colon);
        typeName = text.substr(colon + 1);
    }
    return context.ResolveObject(id);
}

// Never returns null. A component must pass both tests, so one with the right name that `accept`
// turns down is skipped; the first match wins.
Component* FindReferencedComponent(GameObject& object, const std::string& typeName,
                                   bool (*accept)(Component*), const char* wanted) {
    for (auto& c : object.components()) {
        if (!typeName.empty() && c->type().name != typeName) continue;
        if (accept(c.get())) return c.get();
    }
    if (!typeName.empty())
        ThrowAt("", "object \"" + object.name() + "\" has no " + typeName + " that fits this field");
    ThrowAt("", "object \"" + object.name() + "\" has no " + wanted + " of the type this field needs");
}

// A component's text carries ":Type" even if it was loaded from a bare "#id".
std::string ObjectRefText(Object* object) {
    if (auto* o = dynamic_cast<GameObject*>(object)) return "#" + o->transform().Path();
    if (auto* c = dynamic_cast<Component*>(object))
        return "#" + c->gameObject().transform().Path() + ":" + c->type().name;
    return {};
}

// The length test refuses a lone "@", which would leave an empty path.
std::string AssetPath(const nlohmann::json& value) {
    if (!value.is_string() || value.get<std::string>().size() < 2 || value.get<std::string>()[0] != '@')
        ThrowFieldType("an asset reference \"@path\" (or null)", value);
    return value.get<std::string>().substr(1);
}

}  // namespace ls::detail
