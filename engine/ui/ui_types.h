#pragma once
// Small types shared by the UI, the immediate-mode GUI and whoever draws them.

#include <span>

#include "engine/core/enum_names.h"
#include "engine/core/rect.h"
#include "engine/math/types.h"

namespace ls {

/// Where a text sits in its rectangle: three rows (upper, middle, lower) of three columns.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline std::span<const EnumName<TextAnchor>> EnumNames(TextAnchor) {
    static constexpr EnumName<TextAnchor> names[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    };
    return names;
}

}  // namespace ls
