#pragma once
// AnimationCurve as an authored field: an array of keys in increasing time, each [time, value] or
// [time, value, inTangent, outTangent], the key format of animation clip files. A key without tangents
// gets the slopes of its neighbouring segments, so such a curve runs in straight lines between keys.
// Include this header where a component describes a curve field.

#include <nlohmann/json.hpp>

#include "engine/core/field_traits.h"
#include "engine/math/curve.h"

namespace ls {

namespace detail {
/// Reads the keys of a curve field; throws a ContentError naming the key that is wrong.
AnimationCurve LoadCurve(const nlohmann::json& value);
nlohmann::json SaveCurve(const AnimationCurve& curve);
}  // namespace detail

template <>
struct FieldTraits<AnimationCurve> : PlainFieldTraits<AnimationCurve> {
    static void Load(void* f, const nlohmann::json& v, LoadContext&) {
        *static_cast<AnimationCurve*>(f) = detail::LoadCurve(v);
    }
    static void Save(const void* f, nlohmann::json& out) {
        out = detail::SaveCurve(*static_cast<const AnimationCurve*>(f));
    }
    static inline const FieldOps ops{"curve", &Load, &Save, &Copy};
};

}  // namespace ls
