// Camera shake: a shake lasts `time` squared seconds of game time and ends at the origin, the offsets
// follow the curves scaled by intensity and multiplier, with the curves' signs unless randomised, and
// the camera that the component brings with it.

#include "game/player/cam_shake.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/player/register_player.h"

namespace game {
namespace {

class CamShakeTest : public ::testing::Test {
  protected:
    CamShakeTest() {
        ls::RegisterRenderComponents();
        RegisterPlayerTypes();
        ls::Time::SetTargetFrameRate(30);
        view = ls::GameObject::Create("View");
        view->SetActive(false);
        shake = view->AddComponent<CamShake>();
        // Straight lines, so each offset is known at every t.
        shake->camShakeX = ls::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
        shake->camShakeY = ls::AnimationCurve::Linear(0.0f, -1.0f, 1.0f, -3.0f);
        shake->camShakeZ = ls::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 0.5f);
    }

    /// Frames run until the shake put the object back at the origin, in seconds of game time.
    float SecondsUntilStill(int maxFrames = 1000) {
        const float start = ls::Time::GameTime();
        for (int frame = 0; frame < maxFrames; ++frame) {
            app.RunFrame();
            if (view->transform().localPosition() == ls::Vec3(0.0f, 0.0f, 0.0f))
                return ls::Time::GameTime() - start;
        }
        return -1.0f;
    }

    ls::Application app;
    ls::GameObject* view = nullptr;
    CamShake* shake = nullptr;
};

TEST_F(CamShakeTest, AddingItBringsACamera) { EXPECT_NE(view->GetComponent<ls::Camera>(), nullptr); }

TEST_F(CamShakeTest, AShakeLastsTimeSquaredSecondsOfGameTimeAndEndsAtTheOrigin) {
    const struct {
        float time;
        float timeScale;
        float seconds;
    } cases[] = {{0.5f, 1.0f, 0.25f}, {1.0f, 1.0f, 1.0f}, {0.5f, 0.4f, 0.25f}, {0.8f, 0.5f, 0.64f}};
    for (const auto& c : cases) {
        view->SetActive(false);
        view->transform().SetLocalPosition(ls::Vec3(0.0f, 0.0f, 0.0f));
        shake->time = c.time;
        ls::Time::SetTimeScale(c.timeScale);
        view->SetActive(true);
        shake->Shake(0.1f);
        app.RunFrame();
        EXPECT_NE(view->transform().localPosition(), ls::Vec3(0.0f, 0.0f, 0.0f)) << "time " << c.time;
        // The shake ends on the first frame at which its time is used up: within one frame of time².
        const float frame = c.timeScale / 30.0f;
        const float lasted = SecondsUntilStill() + frame;
        EXPECT_GE(lasted, c.seconds - frame * 0.5f) << "time " << c.time << " at scale " << c.timeScale;
        EXPECT_LE(lasted, c.seconds + frame * 1.5f) << "time " << c.time << " at scale " << c.timeScale;
    }
}

TEST_F(CamShakeTest, TheFirstFrameShakesAtATenthAndTheOffsetsKeepTheCurvesSignsWhenNotRandomised) {
    shake->multiplier = 2.0f;
    view->SetActive(true);
    float t = 0.0f;
    for (int frame = 0; frame < 7; ++frame) {
        app.RunFrame();
        if (frame > 0) t += (1.0f / 30.0f) / shake->time;
        // Scale: intensity 0.1 times the multiplier 2.
        const ls::Vec3 expected(0.2f * (1.0f + t), 0.2f * (-1.0f - 2.0f * t), 0.2f * 0.5f);
        EXPECT_NEAR(ls::Distance(view->transform().localPosition(), expected), 0.0f, 1e-5f)
            << "frame " << frame;
    }
    app.RunFrames(2);
    EXPECT_EQ(view->transform().localPosition(), ls::Vec3(0.0f, 0.0f, 0.0f));
}

TEST_F(CamShakeTest, ARandomisedShakeFlipsEachAxisByItsOwnDraw) {
    shake->randomize = true;
    view->SetActive(true);
    app.RunFrame();  // the first shake, of 0.1
    app.RunFrames(10);
    for (uint64_t seed : {3u, 4u, 5u, 6u, 7u, 8u}) {
        app.random().Seed(seed);
        ls::Random mirror(seed);
        ls::Vec3 signs;
        for (int axis = 0; axis < 3; ++axis) signs[axis] = mirror.Range(0, 2) == 0 ? -1.0f : 1.0f;
        shake->Shake(1.0f);
        EXPECT_NEAR(ls::Distance(view->transform().localPosition(), ls::Vec3(1.0f, -1.0f, 0.5f) * signs),
                    0.0f, 1e-5f)
            << "seed " << seed;
        app.RunFrames(10);
    }
}

}  // namespace
}  // namespace game
