// People are bent on the GPU and drawn many in a call: the frame of a crowded place (the police siege in
// play and in its cut scene, and the wardrobe's people close up, faces and hands and every outfit), drawn
// so, differs in at most 0.5 % of its pixels from the same frame with every person bent on the CPU into
// a mesh of its own (each piece in its colour, the distance version where the person is small), at the
// lowest and the highest quality; and the crowd costs far fewer draw calls than the people it holds.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/draw_poses.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/render/worn_draws.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/profile.h"
#include "engine/ui/ui_system.h"
#include "tests/e2e/game_window.h"

namespace {

struct Place {
    const char* name;
    int map;  // 2: story two; 0: the Wardrobe scene, one person in each outfit close up
    int level;
    float seconds;
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

class SkinnedCrowd : public longshot::test::GameWindowTest<testing::TestWithParam<Place>> {
  protected:
    void SetUp() override { OpenGame(640, 360); }

    void Reach(const Place& place) {
        if (place.map == 0) {
            ASSERT_TRUE(app->GetSubsystem<ls::SceneManager>().LoadScene("Wardrobe"));
            app->RunFrames(static_cast<int>(place.seconds * static_cast<float>(ls::Time::TargetFrameRate())));
            ASSERT_TRUE(app->GetSubsystem<ls::RenderSystem>().Attach(window.get()));
            app->RunFrames(3);
            return;
        }
        ls::Profile().SetInt("Map", place.map);
        ls::Profile().SetInt(place.map == 2 ? "CurrentLevelOfStoryTwo" : "CurrentLevelOfStoryOne",
                             place.level);
        ASSERT_TRUE(app->GetSubsystem<ls::SceneManager>().LoadScene(place.map == 2 ? "StoryTwo_Levels"
                                                                                   : "StoryOne_Levels"));
        app->RunFrames(2);
        if (ls::GameObject* play = ls::GameObject::Find("playButton")) ls::Ui().Click(*play);
        app->RunFrames(static_cast<int>(place.seconds * static_cast<float>(ls::Time::TargetFrameRate())));
        ASSERT_TRUE(app->GetSubsystem<ls::RenderSystem>().Attach(window.get()));
        app->RunFrames(3);
    }

    /// Draws the frame as it stands again (the game does not move on) and reads it back.
    ls::Image Draw(int& draws) {
        auto& render = app->GetSubsystem<ls::RenderSystem>();
        const std::string path =
            (std::filesystem::temp_directory_path() / ("crowd_" + std::to_string(::getpid()) + ".png"))
                .string();
        render.RequestScreenshot(path);
        render.OnRender();
        render.OnPresent();
        draws = render.stats().drawCalls;
        std::string error;
        std::optional<ls::Image> image = ls::LoadImage(path, error);
        std::filesystem::remove(path);
        EXPECT_TRUE(image) << error;
        return image ? *image : ls::Image{};
    }

    /// Puts in place of every worn model its pieces bent on the CPU, as plain meshes in the world; returns
    /// how many people were replaced.
    int PoseOnTheCpu() {
        const int screenHeight = window->height();
        const ls::DrawPoses* poses = app->FindSubsystem<ls::DrawPoses>();
        if (poses != nullptr && poses->empty()) poses = nullptr;
        int people = 0;
        for (ls::SkinnedMeshRenderer* worn : app->FindObjectsOfType<ls::SkinnedMeshRenderer>()) {
            const ls::Dressing* dressing = worn->dressing();
            if (dressing == nullptr) continue;
            ++people;
            const bool far =
                ls::DrawsDistanceVersion(ls::Camera::main(), worn->transform().position(), screenHeight);
            worn->PoseJoints(poses);
            for (std::size_t i = 0; i < dressing->pieces.size(); ++i) {
                const ls::SkinnedPiece& piece = dressing->pieces[i];
                if (far && piece.lodIndices.empty()) continue;
                auto mesh = std::make_shared<ls::MeshData>();
                ls::Bounds bounds;
                worn->DeformPiece(i, mesh->vertices, bounds);
                mesh->indices = far ? piece.lodIndices : piece.mesh.indices;
                ls::GameObject* copy = ls::GameObject::Create("cpu posed");
                copy->SetLayer(worn->gameObject().layer());
                copy->AddComponent<ls::MeshFilter>()->SetMesh(mesh);
                auto* renderer = copy->AddComponent<ls::MeshRenderer>();
                renderer->material = worn->material;
                renderer->material.color = worn->PieceColor(i);
                renderer->castShadows = worn->castShadows;
            }
            worn->SetEnabled(false);
        }
        return people;
    }
};

size_t DifferingPixels(const ls::Image& a, const ls::Image& b) {
    size_t differing = 0;
    for (size_t i = 0; i + 3 < a.pixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > 8) {
                ++differing;
                break;
            }
    return differing;
}

TEST_P(SkinnedCrowd, LooksAsWhenEveryPersonWasBentOnTheCpuAndCostsFewDrawCalls) {
    ASSERT_NO_FATAL_FAILURE(Reach(GetParam()));
    auto& platform = ls::Application::Current().GetSubsystem<ls::Platform>();
    std::vector<ls::Image> gpu;
    std::vector<int> gpuDraws;
    for (int quality : {0, 5}) {
        platform.SetQualityLevel(quality);
        int draws = 0;
        gpu.push_back(Draw(draws));
        gpuDraws.push_back(draws);
    }
    const int people = PoseOnTheCpu();
    ASSERT_GE(people, 8) << GetParam().name << " is no crowd";
    for (size_t q = 0; q < 2; ++q) {
        platform.SetQualityLevel(q == 0 ? 0 : 5);
        int cpuDraws = 0;
        const ls::Image cpu = Draw(cpuDraws);
        ASSERT_EQ(cpu.pixels.size(), gpu[q].pixels.size());
        const size_t differing = DifferingPixels(cpu, gpu[q]);
        const double share = static_cast<double>(differing) / (cpu.width * cpu.height);
        EXPECT_LE(share, 0.005) << GetParam().name << " at quality " << (q == 0 ? 0 : 5) << ": " << differing
                                << " pixels";
        EXPECT_LT(gpuDraws[q] * 2, cpuDraws)
            << GetParam().name << ": " << gpuDraws[q] << " draw calls for the " << people << " people, "
            << cpuDraws << " with each their own";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SkinnedCrowd,
                         testing::Values(Place{"Wardrobe", 0, 0, 0.5f}, Place{"PoliceSiege", 2, 11, 9.0f},
                                         Place{"PoliceSiegeCutScene", 2, 11, 3.0f}),
                         [](const testing::TestParamInfo<Place>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
