// Through the rifle's full zoom from the perch, every live target of every story level stands at least
// 60 pixels tall on a 1280 x 720 screen, measured from the level's geometry: his body's box as posed when
// the level starts, seen through the player's camera turned on him at the narrowest field of view of the
// rifle a new player carries.

#include <string>

#include "tests/e2e/real_content.h"
#include "tests/e2e/story_targets.h"

namespace longshot {
namespace {

class TargetHeight : public RealContent {};

TEST_F(TargetHeight, EveryTargetStandsAtLeastSixtyPixelsTallAtFullZoom) {
    for (const StoryLevel& level : AllStoryLevels()) {
        SCOPED_TRACE(testing::Message() << "story " << level.map << " level index " << level.index);
        ASSERT_NO_FATAL_FAILURE(PlayUntilTargets(app, level));
        ls::Camera* camera = PlayerCamera(app);
        ASSERT_NE(camera, nullptr);
        const std::vector<LiveTarget> targets = LiveTargets(app);
        EXPECT_EQ(targets.empty(), !level.people);
        for (const LiveTarget& target : targets) {
            const ls::Bounds box = BodyBox(*target.body);
            AimAtFullZoom(*camera, box.center());
            const float pixels = ScreenHeight(*camera, box, static_cast<float>(kHeight));
            EXPECT_GE(pixels, 60.0f) << target.damage->gameObject().name() << " at "
                                     << glm::distance(camera->transform().position(), box.center()) << " m";
        }
    }
}

}  // namespace
}  // namespace longshot
