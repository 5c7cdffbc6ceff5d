// The input reader: the look scaled by the stored sensitivity (squared on the horizontal axis), Left
// Shift running and holding the breath in the same frame, the scroll wheel's zoom steps by sign only,
// and the keys of the rifle.

#include "game/player/fps_input_controller.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/player/gun.h"
#include "game/player/register_player.h"
#include "game/profile/player_prefs_manager.h"

namespace game {
namespace {

// A rig with the motor, the input reader and the handler of one clip-player rifle with three zoom steps.
struct InputRig {
    explicit InputRig(float sensitivity) {
        RegisterPlayerTypes();
        PlayerPrefsManager::SetSensitivity(sensitivity);
        player = ls::GameObject::Create("Player");
        player->SetActive(false);
        motor = player->AddComponent<FPSController>();
        handler = player->AddComponent<GunHandle>();
        reader = player->AddComponent<FPSInputController>();
        auto* view = ls::GameObject::Create("View", &player->transform());
        handler->FPScamera = view->AddComponent<ls::Camera>();
        gun = ls::GameObject::Create("Rifle", &view->transform())->AddComponent<Gun>();
        gun->ZoomFOVLists = {40.0f, 20.0f, 10.0f};
        player->SetActive(true);
        app.RunFrame();
    }

    ls::Application app;
    ls::GameObject* player = nullptr;
    FPSController* motor = nullptr;
    GunHandle* handler = nullptr;
    FPSInputController* reader = nullptr;
    Gun* gun = nullptr;
};

TEST(FPSInputController, TheLookIsTheAxesTimesTheSensitivitySquaredAcrossAndOnceUpAndDown) {
    struct Case {
        float stored, x, y;
    };
    for (const Case c : {Case{5.0f, 0.1f, 0.1f}, Case{10.0f, 0.4f, 0.2f}, Case{1.0f, 0.004f, 0.02f},
                         Case{2.5f, 0.025f, 0.05f}}) {
        InputRig rig(c.stored);
        EXPECT_FLOAT_EQ(rig.reader->sensitivityVariable, c.stored / 5.0f);
        ls::Input().AddAxisDelta("Mouse X", 0.1f);
        ls::Input().AddAxisDelta("Mouse Y", 0.1f);
        rig.app.RunFrame();
        EXPECT_FLOAT_EQ(rig.motor->mouseDirection.x, c.x) << "sensitivity " << c.stored;
        EXPECT_FLOAT_EQ(rig.motor->mouseDirection.y, c.y) << "sensitivity " << c.stored;
    }
}

TEST(FPSInputController, LeftShiftRunsAndHoldsTheBreathInOneFrameAndOnlyTheBreathComesBackAtOnce) {
    InputRig rig(5.0f);
    CharacterMotor& legs = *rig.motor->motor;
    ls::Input().SetKey(ls::KeyCode::LeftShift, true);
    rig.app.RunFrame();
    EXPECT_FLOAT_EQ(rig.motor->breathHolderValtarget, 0.0f);
    const float boosted = legs.boostMults;
    EXPECT_NEAR(boosted, 1.7f, 0.7f * ls::Time::DeltaTime() + 1e-5f) << "1.7, eased by at most one frame";

    ls::Input().SetKey(ls::KeyCode::LeftShift, false);
    rig.app.RunFrame();
    EXPECT_FLOAT_EQ(rig.motor->breathHolderValtarget, 1.0f);
    // Only the motor's own easing brings the run multiplier back.
    EXPECT_NEAR(legs.boostMults, boosted + (1.0f - boosted) * ls::Time::DeltaTime(), 1e-5f);
}

TEST(FPSInputController, TheScrollWheelStepsTheZoomByItsSignOnly) {
    InputRig rig(5.0f);
    rig.gun->IndexZoom = 1;
    struct Case {
        float scroll;
        int32_t index;
    };
    for (const Case c :
         {Case{0.0f, 1}, Case{-0.01f, 0}, Case{-7.0f, 0}, Case{12.0f, 1}, Case{0.3f, 2}, Case{0.3f, 2}}) {
        if (c.scroll != 0.0f) ls::Input().AddAxisDelta("Mouse ScrollWheel", c.scroll);
        rig.app.RunFrame();
        EXPECT_EQ(rig.gun->IndexZoom, c.index) << "after a scroll of " << c.scroll;
    }
}

TEST(FPSInputController, KeysReloadSwitchAndMoveTheAimOffset) {
    InputRig rig(5.0f);
    rig.gun->gunState = Gun::kReady;
    for (const ls::KeyCode key : {ls::KeyCode::Z, ls::KeyCode::Z, ls::KeyCode::V}) {
        ls::Input().TapKey(key);
        rig.app.RunFrame();
    }
    EXPECT_EQ(rig.gun->Offset, ls::Vec2(1.0f, -2.0f));
    ls::Input().TapKey(ls::KeyCode::R);
    rig.app.RunFrame();
    EXPECT_EQ(rig.gun->Clip, 0);
    EXPECT_EQ(rig.gun->AmmoIn, 0);
    // Q shows the next rifle; with one rifle it is shown again.
    ls::Input().TapKey(ls::KeyCode::Q);
    rig.app.RunFrame();
    EXPECT_EQ(rig.handler->CurrentGun.Get(), rig.gun);
    EXPECT_TRUE(rig.gun->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
