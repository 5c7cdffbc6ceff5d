/*
 * Converts an animation curve between its JSON array of keys and its keyframes. Loading makes two
 * passes, because the slope at a key needs the key after it, and remembers in between which keys
 * came with their own tangents. Saving writes four numbers per key, so a saved curve loads again
 * without any slope being worked out.
 */
#include "engine/core/curve_field.h"

#include <string>
#include <vector>

#include "engine/core/content_error.h"

namespace ls::detail {

AnimationCurve LoadCurve(const nlohmann::json& value) {
    if (!value.is_array()) ThrowFieldType("an array of keys", value);
    AnimationCurve curve;
    std::vector<bool> authoredTangents;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& k = value[i];
        const std::string at = "[" + std::to_string(i) + "]";
        bool numbers = k.is_array() && (k.size() == 2 || k.size() == 4);
        for (std::size_t j = 0; numbers && j < k.size(); ++j) numbers = k[j].is_number();
        if (!numbers)
            ThrowAt(at, "a key is [time, value] or [time, value, inTangent, outTangent], got " + k.dump());
        Keyframe key{k[0].get<float>(), k[1].get<float>(), 0.0f, 0.0f};
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        // Equal times are refused too, which keeps the divisions by time differences below from
        // dividing by zero.
        if (!curve.keys.empty() && key.time <= curve.keys.back().time) ThrowAt(at, "key times must increase");
        curve.keys.push_back(key);
        authoredTangents.push_back(k.size() == 4);
    }
    for (std::size_t i = 0; i < curve.keys.size(); ++i) {
        if (authoredTangents[i]) continue;
        Keyframe& key = curve.keys[i];
        // Keys [0, 0], [1, 2], [3, 2] give the middle one inTangent 2 and outTangent 0; the outer
        // sides of the first and last key stay 0.
        if (i > 0) {
            const Keyframe& prev = curve.keys[i - 1];
            key.inTangent = (key.value - prev.value) / (key.time - prev.time);
        }
        if (i + 1 < curve.keys.size()) {
            const Keyframe& next = curve.keys[i + 1];
            key.outTangent = (next.value - key.value) / (next.time - key.time);
        }
    }
    return curve;
}

nlohmann::json SaveCurve(const AnimationCurve& curve) {
    nlohmann::json out = nlohmann::json::array();
    for (const Keyframe& key : curve.keys)
        out.push_back({key.time, key.value, key.inTangent, key.outTangent});
    return out;
}

}  // namespace ls::detail
