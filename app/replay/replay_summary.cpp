/*
 * Reduces the running application's session to a short list of named text values that can be
 * compared one by one. The analytics events are walked once, in order, to build both the event
 * text and the outcome; then the game clock and the scene trees go into one running hash. It reads
 * the current application directly, so call it while the session's scene is still loaded.
 */
#include "app/replay/replay_summary.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/application.h"
#include "engine/services/analytics.h"
#include "engine/services/local_analytics.h"
#include "engine/services/services.h"
#include "engine/store/profile.h"
#include "game/profile/player_prefs_manager.h"

namespace longshot {

namespace {

// 64-bit FNV-1a.
class Hash {
  public:
    void Add(std::string_view bytes) {
        for (unsigned char c : bytes) value = (value ^ c) * 0x100000001b3ull;
        // The length follows the bytes so that neighbouring strings cannot run together: "ab" then
        // "c" hashes differently from "a" then "bc".
        Add(static_cast<uint32_t>(bytes.size()));
    }
    void Add(uint32_t word) {
        for (int i = 0; i < 4; ++i) value = (value ^ ((word >> (8 * i)) & 0xffu)) * 0x100000001b3ull;
    }
    void Add(float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Add(bits);
    }
    uint64_t value = 0xcbf29ce484222325ull;
};

void AddTree(Hash& hash, const ls::GameObject& object) {
    hash.Add(object.name());
    hash.Add(object.activeSelf() ? 1u : 0u);
    const ls::Vec3 p = object.transform().position();
    const ls::Quat r = object.transform().rotation();
    for (float f : {p.x, p.y, p.z, r.x, r.y, r.z, r.w}) hash.Add(f);
    for (const ls::Transform* child : object.transform().children()) AddTree(hash, child->gameObject());
}

}  // namespace

std::vector<ReplayItem> SessionResults(long frames) {
    auto& app = ls::Application::Current();
    std::string events;
    std::string outcome = "none";
    if (const auto* analytics = app.GetSubsystem<ls::Services>().localAnalytics())
        for (const auto& e : analytics->events()) {
            events += (events.empty() ? "" : "; ") + e.name;
            for (const auto& [key, value] : e.parameters)
                events += " " + key + "=" + ls::AnalyticsValueText(value);
            // A later event overwrites an earlier one, so a fail after a complete leaves "lost".
            if (e.name.starts_with("level_complete")) outcome = "won";
            if (e.name.starts_with("level_fail")) outcome = "lost";
        }
    Hash hash;
    hash.Add(ls::Time::GameTime());
    // Objects that outlive scene changes are left out with their whole subtree.
    for (const ls::GameObject* root : app.SceneRoots())
        if (!root->survivesSceneChange()) AddTree(hash, *root);
    return {{"result", "frames", std::to_string(frames)},
            {"result", "outcome", outcome},
            {"result", "cash", std::to_string(game::PlayerPrefsManager::GetCash())},
            {"result", "events", events},
            {"result", "state", fmt::format("{:016x}", hash.value)}};
}

}  // namespace longshot
