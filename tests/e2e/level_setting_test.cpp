// Every level of the two stories, loaded as the game loads it, stands under one sun and one sky, and no
// two of its ground surfaces lie at the same height where they overlap (they would fight in stripes);
// the night market is at night.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_environment.h"
#include "game/profile/player_prefs_manager.h"
#include "tests/e2e/real_content.h"

namespace longshot {
namespace {

using P = game::PlayerPrefsManager;

// The world box of a renderer's mesh.
ls::Bounds WorldBox(const ls::MeshFilter& filter) {
    const ls::Bounds local = filter.sharedMesh()->ComputeBounds();
    const ls::Mat4& m = filter.transform().localToWorld();
    ls::Bounds box{ls::Vec3(1e30f), ls::Vec3(-1e30f)};
    for (int corner = 0; corner < 8; ++corner) {
        const ls::Vec3 p((corner & 1) ? local.max.x : local.min.x, (corner & 2) ? local.max.y : local.min.y,
                         (corner & 4) ? local.max.z : local.min.z);
        const ls::Vec3 w = ls::Vec3(m * ls::Vec4(p, 1.0f));
        box.min = glm::min(box.min, w);
        box.max = glm::max(box.max, w);
    }
    return box;
}

float Luminance(const ls::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class LevelSetting : public RealContent {
  protected:
    void Play(int32_t map, int32_t level) {
        P::SetSMap(map);
        if (map == 1)
            P::SetCurrentLevelOfStoryOne(level);
        else
            P::SetCurrentLevelOfStoryTwo(level);
        Load(map == 1 ? "StoryOne_Levels" : "StoryTwo_Levels");
    }

    std::vector<const ls::Light*> Suns() const {
        std::vector<const ls::Light*> suns;
        for (const ls::Light* light : app.FindObjectsOfType<ls::Light>())
            if (light->type == ls::LightType::Directional && light->intensity > 0) suns.push_back(light);
        return suns;
    }

    // Pairs of wide, flat ground surfaces (at least 40 m across, on the Ground layer) whose tops lie
    // within 5 mm of each other over an overlap of at least 1 m.
    std::vector<std::string> FightingGrounds() const {
        struct Ground {
            std::string name;
            ls::Bounds box;
        };
        std::vector<Ground> grounds;
        for (const ls::MeshRenderer* renderer : app.FindObjectsOfType<ls::MeshRenderer>()) {
            const auto* filter = renderer->GetComponent<ls::MeshFilter>();
            if (filter == nullptr || renderer->gameObject().layer() != 8) continue;
            const ls::Bounds box = WorldBox(*filter);
            if (box.max.x - box.min.x >= 40 && box.max.z - box.min.z >= 40)
                grounds.push_back({renderer->gameObject().name(), box});
        }
        std::vector<std::string> fights;
        for (std::size_t i = 0; i < grounds.size(); ++i)
            for (std::size_t j = i + 1; j < grounds.size(); ++j) {
                const ls::Bounds& a = grounds[i].box;
                const ls::Bounds& b = grounds[j].box;
                const float overlapX = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
                const float overlapZ = std::min(a.max.z, b.max.z) - std::max(a.min.z, b.min.z);
                if (overlapX >= 1 && overlapZ >= 1 && std::abs(a.max.y - b.max.y) < 0.005f)
                    fights.push_back(grounds[i].name + " / " + grounds[j].name);
            }
        return fights;
    }
};

TEST_F(LevelSetting, EveryLevelHasOneSunOneSkyAndGroundsApart) {
    const struct { int32_t map, levels; } stories[] = {{1, 11}, {2, 20}};
    for (const auto& story : stories)
        for (int32_t level = 0; level < story.levels; ++level) {
            SCOPED_TRACE(testing::Message() << "story " << story.map << " level index " << level);
            Play(story.map, level);
            EXPECT_EQ(Suns().size(), 1u);
            EXPECT_EQ(app.FindObjectsOfType<ls::RenderEnvironment>().size(), 1u);
            EXPECT_EQ(FightingGrounds(), std::vector<std::string>{});
        }
}

TEST_F(LevelSetting, TheNightMarketIsAtNight) {
    Play(2, 12);
    const std::vector<const ls::Light*> suns = Suns();
    ASSERT_EQ(suns.size(), 1u);
    EXPECT_LT(suns[0]->intensity * Luminance(suns[0]->color), 0.4f) << "moonlight, not the day's sun";
    const auto skies = app.FindObjectsOfType<ls::RenderEnvironment>();
    ASSERT_EQ(skies.size(), 1u);
    EXPECT_LT(Luminance(skies[0]->environment.skyZenith), 0.05f) << "a dark sky";
    int lamps = 0;
    for (const ls::Light* light : app.FindObjectsOfType<ls::Light>())
        if (light->type == ls::LightType::Point && light->intensity > 0) ++lamps;
    EXPECT_GE(lamps, 4) << "the lane's lamps are lit";
}

}  // namespace
}  // namespace longshot
