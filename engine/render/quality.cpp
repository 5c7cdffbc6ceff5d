#include "engine/render/quality.h"

#include <algorithm>

namespace ls {

const QualityLevel& GetQualityLevel(int index) {
    // Multisampling only at the top two levels: on Mesa's software renderer it doubles the frame time.
    // The game starts at level 0, which keeps the sun's shadows (one filtered tap of a 1024 map of 16-bit
    // depth, which its 70 m reach affords).
    static constexpr QualityLevel levels[kQualityLevelCount] = {
        {1.0f, 0, 400.0f, 1024, 70.0f, 1, 2, 16}, {1.0f, 0, 500.0f, 1024, 80.0f, 1, 4},
        {1.0f, 0, 650.0f, 2048, 90.0f, 1, 6},     {1.0f, 0, 800.0f, 2048, 100.0f, 4, 8},
        {1.0f, 2, 1500.0f, 2048, 120.0f, 4, 8},   {1.0f, 4, 5000.0f, 2048, 150.0f, 9, 8},
    };
    return levels[std::clamp(index, 0, kQualityLevelCount - 1)];
}

}  // namespace ls
