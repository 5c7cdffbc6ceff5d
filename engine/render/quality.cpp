#include "engine/render/quality.h"

#include <algorithm>

namespace ls {

const QualityLevel& GetQualityLevel(int index) {
    // Multisampling only at the top two levels: on Mesa's software renderer it doubles the frame time.
    static constexpr QualityLevel levels[kQualityLevelCount] = {
        {0.5f, 0, 200.0f}, {0.67f, 0, 300.0f}, {0.8f, 0, 500.0f},
        {1.0f, 0, 800.0f}, {1.0f, 2, 1500.0f}, {1.0f, 4, 5000.0f},
    };
    return levels[std::clamp(index, 0, kQualityLevelCount - 1)];
}

}  // namespace ls
