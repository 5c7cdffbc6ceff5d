/*
 * Checks the camera component against a live application without a window. A camera takes its
 * position and rotation from its object's transform and its aspect from the Platform's screen size
 * and its own rect, so the tests set these first and then compare rays, screen points and views.
 * The rest covers how cameras are found and ordered, and how their fields are loaded from JSON.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/content_error.h"
#include "engine/math/quaternion.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"

namespace ls {
namespace {

// Content files here have no references.
class NoReferences : public LoadContext {
  public:
    // Throwing, rather than returning null, makes an unexpected lookup end the load with an error.
    GameObject* ResolveObject(std::string_view) override { throw ContentError(": no references here"); }
    std::shared_ptr<const void> LoadAsset(std::string_view, std::type_index) override {
        throw ContentError(": no assets here");
    }
};

class RenderCamera : public testing::Test {
  protected:
    // The app member is constructed before this body runs, so the application already exists when
    // the component types are registered.
    RenderCamera() { RegisterRenderComponents(); }

    Camera* MakeCamera(const char* name, Vec3 position = kVec3Zero, Quat rotation = kQuatIdentity) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPositionAndRotation(position, rotation);
        return o->AddComponent<Camera>();
    }

    Application app;
};

TEST_F(RenderCamera, AimsHeadlessFromItsObjectAlongItsForward) {
    app.GetSubsystem<Platform>().SetScreenSize(1600, 900);
    Camera* camera = MakeCamera("Eye", Vec3(1, 2, 3), Euler(0, 90, 0));
    EXPECT_NEAR(camera->aspect(), 16.0f / 9.0f, 1e-5f);

    const Ray centre = camera->CenterRay();
    // A yaw of 90 degrees turns the forward axis from +Z to +X.
    EXPECT_NEAR(glm::dot(centre.direction, Vec3(1, 0, 0)), 1.0f, 1e-5f);
    // The ray starts on the near plane, not at the eye: 1 plus a near distance of 0.3 gives x =
    // 1.3.
    EXPECT_NEAR(glm::distance(centre.origin, Vec3(1.3f, 2, 3)), 0.0f, 1e-5f);  // on the near plane

    const Ray middle = camera->ScreenPointToRay(Vec2(800, 450));
    EXPECT_NEAR(glm::dot(middle.direction, centre.direction), 1.0f, 1e-6f);
    const Vec3 ahead = camera->WorldToScreenPoint(Vec3(11, 2, 3));
    EXPECT_NEAR(ahead.x, 800.0f, 1e-2f);
    EXPECT_NEAR(ahead.y, 450.0f, 1e-2f);
    // The third value is the distance along the camera's forward in world units, here 11 - 1 = 10,
    // not a depth between 0 and 1.
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    // Above the centre on the screen (y counts up from the bottom) is up in the world.
    EXPECT_GT(camera->ScreenPointToRay(Vec2(800, 800)).direction.y, 0.1f);

    // The view has to follow a transform that is moved after the camera was made.
    camera->transform().SetPosition(Vec3(0, 0, 0));
    EXPECT_NEAR(glm::length(camera->view().position), 0.0f, 1e-6f);
}

TEST_F(RenderCamera, ViewportRectNarrowsTheAspectAndMapsScreenPoints) {
    app.GetSubsystem<Platform>().SetScreenSize(1000, 500);
    Camera* camera = MakeCamera("Right half");
    // Half of a 1000 by 500 screen is 500 by 500 pixels, hence the aspect of 1. Screen points
    // still count from the left edge of the whole screen, so the middle is at 500 + 250 = 750.
    camera->rect = Rect{0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_NEAR(camera->aspect(), 1.0f, 1e-5f);
    // The middle of the right half is the middle of this camera's view.
    EXPECT_NEAR(glm::dot(camera->ScreenPointToRay(Vec2(750, 250)).direction, kVec3Forward), 1.0f, 1e-6f);
    EXPECT_NEAR(camera->WorldToScreenPoint(Vec3(0, 0, 5)).x, 750.0f, 1e-2f);
}

TEST_F(RenderCamera, MainIsTheFirstEnabledTaggedCameraAndAllAreInDepthOrder) {
    Camera* untagged = MakeCamera("Scope");
    Camera* first = MakeCamera("Player");
    Camera* second = MakeCamera("Spare");
    first->gameObject().SetTag("MainCamera");
    second->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Switching off the object takes its camera out of the search just as disabling the component
    // does.
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    first->SetEnabled(true);
    second->gameObject().SetActive(true);
    // The first camera keeps its default depth, which sorts between -1 and 5. The tag plays no
    // part in this list.
    untagged->depth = 5;
    second->depth = -1;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{second, first, untagged}));
}

TEST_F(RenderCamera, LoadsItsAuthoredFieldsAndRefusesUnknownClearFlags) {
    Camera* camera = MakeCamera("Loaded");
    NoReferences none;
    const auto load = [&](const char* json) {
        camera->type().layout->Load(camera, nlohmann::json::parse(json), none);
    };
    load(R"({"fieldOfView": 35, "clearFlags": "Depth", "cullingMask": 5, "depth": 2,
             "rect": {"x": 0, "y": 0.5, "width": 1, "height": 0.5}, "backgroundColor": [0, 0, 0, 1]})");
    EXPECT_EQ(camera->fieldOfView, 35.0f);
    EXPECT_EQ(camera->clearFlags, ClearFlags::Depth);
    // Mask 5 has bits 0 and 2 set; the default mask below has all 32.
    EXPECT_EQ(camera->view().cullingMask, 5u);
    EXPECT_EQ(camera->rect, (Rect{0, 0.5f, 1, 0.5f}));
    EXPECT_EQ(MakeCamera("Default")->view().cullingMask, 0xFFFFFFFFu);
    try {
        load(R"({"clearFlags": "Sky"})");
        // Reached only if the load returns normally, since a ContentError jumps to the handler.
        FAIL() << "loaded a clear flag that does not exist";
    } catch (const ContentError& e) {
        // The message has to name the field and also a value that would have been accepted.
        EXPECT_NE(std::string(e.what()).find("clearFlags"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("SolidColor"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace ls
