// Every shot the level walkthroughs fire at a person stands in a clear line: from the eye along the
// cross hairs, nothing but the target meets the ray before his body, neither a collider the bullet would
// stop on nor a drawn prop (a lamp post, a flag pole, a sign) that would hide him from the player.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/scenario_script.h"
#include "app/setup.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "game/player/bullet.h"
#include "game/player/physics_layers.h"
#include "game/session/level_session.h"
#include "tests/e2e/story_targets.h"

namespace longshot {
namespace {

// The person a collider belongs to (a body of kind Enemy or any other), or null for a prop.
const game::DamageManager* PersonOf(const ls::GameObject& o) {
    const auto* damage = o.GetComponentInParent<game::DamageManager>();
    if (damage == nullptr) return nullptr;
    for (const ls::SkinnedMeshRenderer* body :
         damage->gameObject().GetComponentsInChildren<ls::SkinnedMeshRenderer>())
        if (const_cast<ls::SkinnedMeshRenderer*>(body)->dressing() != nullptr) return damage;
    return nullptr;
}

// The nearest distance along `ray` at which it meets a triangle of `renderer`'s mesh, or a negative value.
float MeshHit(const ls::MeshRenderer& renderer, const ls::Ray& ray, float limit) {
    const auto* filter = renderer.GetComponent<ls::MeshFilter>();
    const std::shared_ptr<const ls::MeshData> mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh) return -1.0f;
    const ls::Mat4& world = renderer.transform().localToWorld();
    float nearest = -1.0f;
    for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
        ls::Vec3 corner[3];
        for (int k = 0; k < 3; ++k)
            corner[k] = ls::Vec3(world * ls::Vec4(mesh->vertices[mesh->indices[t + k]].position, 1.0f));
        const ls::Vec3 e1 = corner[1] - corner[0], e2 = corner[2] - corner[0];
        const ls::Vec3 p = glm::cross(ray.direction, e2);
        const float det = glm::dot(e1, p);
        if (std::abs(det) < 1e-9f) continue;
        const ls::Vec3 s = ray.origin - corner[0];
        const float u = glm::dot(s, p) / det;
        if (u < 0 || u > 1) continue;
        const ls::Vec3 q = glm::cross(s, e1);
        const float v = glm::dot(ray.direction, q) / det;
        if (v < 0 || u + v > 1) continue;
        const float d = glm::dot(e2, q) / det;
        if (d > 0.05f && d < limit && (nearest < 0 || d < nearest)) nearest = d;
    }
    return nearest;
}

// What stands in the line of the shot fired now, if it is fired at a person of kind Enemy.
std::vector<std::string> InTheLine(const ls::Application& app) {
    const ls::Camera* camera = PlayerCamera(app);
    if (camera == nullptr) return {};
    const ls::Ray ray = camera->CenterRay();
    std::vector<ls::RaycastHit> hits;
    ls::Physics::RaycastAll(ray.origin, ray.direction, hits);
    ls::Physics::SortByDistance(hits);
    std::vector<std::string> blocking;
    const game::DamageManager* target = nullptr;
    float distance = 0.0f;
    for (const ls::RaycastHit& hit : hits) {
        if (hit.collider->isTrigger()) continue;
        const ls::GameObject& struck = hit.collider->gameObject();
        const game::DamageManager* person = PersonOf(struck);
        if (person != nullptr && person->npcType == game::NPCType::Enemy) {
            target = person;
            distance = hit.distance;
            break;
        }
        if (person == nullptr && struck.layer() != game::kPlayerLayer)
            blocking.push_back(struck.name() + " (collider)");
    }
    if (target == nullptr) return {};  // a shot at a tyre, a barrel, or over the heads
    for (const ls::MeshRenderer* renderer : app.FindObjectsOfType<ls::MeshRenderer>()) {
        const ls::GameObject& o = renderer->gameObject();
        // The shot's own bullet flies along the line from the muzzle.
        if (o.layer() == game::kPlayerLayer || PersonOf(o) != nullptr ||
            o.GetComponentInParent<game::Bullet>())
            continue;
        if (MeshHit(*renderer, ray, distance) > 0) blocking.push_back(o.name());
    }
    for (std::string& name : blocking) name = target->gameObject().name() + " behind " + name;
    return blocking;
}

TEST(LineOfFire, NoPropStandsBetweenTheEyeAndTheTargetOfAnyWalkthroughShot) {
    const std::filesystem::path walkthroughs =
        std::filesystem::path(LONGSHOT_SOURCE_DIR) / "tests/e2e/levels";
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(walkthroughs))
        if (entry.path().string().ends_with("_won.scn")) files.insert(entry.path());
    ASSERT_GE(files.size(), 31u);
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        ls::Application app;
        RegisterAllTypes();
        RunOptions options;
        options.headless = true;
        options.keepProfileInMemory = true;
        options.contentDir = std::filesystem::path(LONGSHOT_SOURCE_DIR) / "content";
        ASSERT_EQ(ConfigureApplication(options), "");
        std::string error;
        const std::optional<ScenarioScript> script = ReadScenario(file, error);
        ASSERT_TRUE(script) << error;
        int shotsAtPeople = 0;
        std::vector<std::string> blocked;
        ls::Subscription watching = game::LevelSession::shotFired->Subscribe([&] {
            const std::vector<std::string> line = InTheLine(app);
            blocked.insert(blocked.end(), line.begin(), line.end());
            ++shotsAtPeople;
        });
        std::ostringstream out;
        EXPECT_EQ(PlayScenario(*script, out), "");
        EXPECT_GT(shotsAtPeople, 0);
        EXPECT_EQ(blocked, std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace longshot
