/*
 * Checks a content folder without running a mission and turns what it finds into text lines and an
 * exit code. RunValidate registers the types, then hands ValidateContent two tables: one of checks
 * by file path and extension, and one of checks run on a scene object. The checks share no state
 * and signal a problem by throwing ContentError with a message that names the file or field at
 * fault. RunValidate then prints the list of problems that comes back.
 */
#include "app/validate_tool.h"

#include <fmt/format.h>

#include <fstream>
#include <ostream>
#include <sstream>

#include "app/setup.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/layers.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outfit.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_model.h"
#include "engine/scene/assets.h"
#include "engine/scene/validate.h"
#include "engine/services/local_ads.h"
#include "engine/services/services.h"
#include "engine/ui/graphics.h"
#include "game/flow/level_manager.h"

namespace longshot {

namespace {
namespace fs = std::filesystem;

std::string WithoutExtension(const fs::path& relative) {
    // Works on a copy, because replace_extension changes the path in place. Only the last
    // extension goes, and separators become forward slashes: sounds/shot.wav gives sounds/shot,
    // the form the asset loads below take.
    return fs::path(relative).replace_extension().generic_string();
}

// Each facility's files, checked as deeply as the game uses them.
std::vector<ls::ContentCheck> GameContentChecks() {
    // An entry gives a file or folder prefix, the extensions it covers (none for the two single
    // files) and the check. Loaded assets are not used here; the load is done for the error it may
    // throw.
    return {
        {std::string(ls::kLayersFile),
         {},
         [](ls::Assets& assets, const fs::path& relative) {
             ls::LayerTable::Load(assets.contentDir() / relative);
         },
         true},
        {std::string(ls::kAdSettingsPath),
         {},
         [](ls::Assets& assets, const fs::path& relative) {
             std::ifstream in(assets.contentDir() / relative, std::ios::binary);
             std::ostringstream text;
             text << in.rdbuf();
             // The parser sees only the text and cannot say which file it came from, so the path
             // is put in front of its message here.
             try {
                 ls::ReadLocalAdSettings(text.str());
             } catch (const ls::ContentError& e) {
                 throw ls::ContentError(relative.generic_string() + ": " + e.what());
             }
         }},
        {"materials/",
         {".json"},
         [](ls::Assets& assets, const fs::path& relative) {
             assets.Load<ls::Material>(WithoutExtension(relative));
         }},
        {"sounds/",
         {".json", ".wav", ".ogg", ".flac"},
         [](ls::Assets& assets, const fs::path& relative) {
             // A sound's .json and its audio file share one asset name, so sounds/shot.json and
             // sounds/shot.wav both load sounds/shot.
             assets.Load<ls::AudioClip>(WithoutExtension(relative));
         }},
        {"models/",
         {".glb"},
         [](ls::Assets& assets, const fs::path& relative) {
             assets.Load<ls::SkinnedModel>(WithoutExtension(relative));
         }},
        {"outfits/",
         {".json"},
         [](ls::Assets& assets, const fs::path& relative) {
             assets.Load<ls::Outfit>(WithoutExtension(relative));
         }},
        {"animation/clips/",
         {".json"},
         [](ls::Assets& assets, const fs::path& relative) {
             // Clip files also lie under the animation/ prefix of the next entry, which loads its
             // files as controllers, so the narrower prefix is listed first.
             assets.Load<ls::AnimationClip>(WithoutExtension(relative));
         }},
        {"animation/",
         {".json"},
         [](ls::Assets& assets, const fs::path& relative) {
             assets.Load<ls::AnimatorController>(WithoutExtension(relative));
         }},
        // Pictures decode whole: a truncated file fails only once its pixels are read.
        {"",
         {".png", ".jpg"},
         [](ls::Assets& assets, const fs::path& relative) {
             // LoadImage tells of a failure through its result and this string, so the failure is
             // turned into the exception the other checks use.
             std::string error;
             if (!ls::LoadImage((assets.contentDir() / relative).string(), error))
                 throw ls::ContentError(relative.generic_string() + ": " + error);
         }},
    };
}
// Pictures named by text: a missing one would draw nothing, or a plain rectangle, at run time.
void CheckPicture(ls::Assets& assets, const std::string& field, const std::string& name) {
    // An empty name means no picture was chosen, which is allowed.
    if (name.empty()) return;
    // With an error code, a failed file query counts as no such file instead of throwing a
    // filesystem error past the ContentError convention.
    std::error_code error;
    const fs::path base = assets.contentDir() / name;
    // The extension is appended, not replaced, so a name with a dot keeps it: icon.v2 looks for
    // icon.v2.png, then icon.v2.jpg.
    if (fs::is_regular_file(base.string() + ".png", error) ||
        fs::is_regular_file(base.string() + ".jpg", error))
        return;
    throw ls::ContentError(field + ": no picture \"" + name + "\" (" + name +
                           ".png or .jpg under the content folder)");
}

// Movers that would stand still for ever, or run backwards along their route.
void CheckMover(const ls::PathMover& mover) {
    // A speed of exactly 0 passes, as does a mover with no path set; only a path that is set but
    // has no points is refused below.
    if (mover.speed < 0)
        throw ls::ContentError(
            fmt::format("PathMover.speed: {} is below 0: a mover goes forward or stands", mover.speed));
    if (const ls::Path* path = mover.path.Get(); path && path->WaypointCount() == 0)
        throw ls::ContentError(fmt::format("PathMover.path: the path \"{}\" has no points to move along",
                                           path->gameObject().name()));
}

// The longest time limit a level may have: a day.
constexpr double kMaxTimeLimitSeconds = 24 * 60 * 60;

// A level with a time limit of 0 or less fails as soon as play starts, and one past any clock overflows
// the countdown.
void CheckTimeLimit(const game::LevelManager& level) {
    if (!level.useTime) return;
    // Summed as double so that huge minutes still compare correctly with the limit: 2 min 30 s
    // gives 150.
    const double total = double{level.minutes} * 60 + level.seconds;
    // Each part is tested as well as the sum: 2 min -30 s totals 90 but is still refused.
    if (level.seconds < 0 || level.minutes < 0 || total <= 0)
        throw ls::ContentError(
            fmt::format("LevelManager.seconds: a time limit of {} min {} s ends the level as soon "
                        "as it starts; give one above 0 or set useTime false",
                        level.minutes, level.seconds));
    // Exactly a day passes: 1440 min 0 s is 86400, and one second more fails.
    if (total > kMaxTimeLimitSeconds)
        throw ls::ContentError(
            fmt::format("LevelManager.seconds: a time limit of {} min {} s is longer than a day",
                        level.minutes, level.seconds));
}

// Depth-first search of `from` itself and everything below it, for an exact name, stopping at the
// first match.
bool HasNamed(const ls::Transform& from, const std::string& name) {
    if (from.gameObject().name() == name) return true;
    for (const ls::Transform* child : from.children())
        if (HasNamed(*child, name)) return true;
    return false;
}

// A worn model: every part its outfit names is in it, and every joint is an object of the character.
void CheckWornModel(const ls::SkinnedMeshRenderer& worn) {
    if (!worn.model) return;
    if (worn.outfit) {
        // Fits the outfit's parts to the model; the message names just the first part that is
        // missing.
        const auto dressing = ls::DressingFor(worn.model.shared(), worn.outfit->parts);
        if (!dressing->missing.empty())
            throw ls::ContentError("SkinnedMeshRenderer.outfit: @" + worn.outfit.path() + " wears \"" +
                                   dressing->missing.front() + "\", which @" + worn.model.path() +
                                   " has not");
    }
    // The search starts at the renderer's parent, so joint objects that are siblings of the
    // renderer are found too. A renderer without a parent is searched from itself.
    const ls::Transform& character =
        worn.transform().parent() ? *worn.transform().parent() : worn.transform();
    for (const std::string& joint : worn.model->joints)
        if (!HasNamed(character, joint))
            throw ls::ContentError("SkinnedMeshRenderer.model: the character has no object \"" + joint +
                                   "\" for the joint of that name");
}

// A model's part drawn rigidly: the model has a rigid part of that name.
void CheckModelPart(const ls::MeshFilter& filter) {
    // A filter without a model has no part to look up and passes.
    if (filter.model && !filter.modelPart())
        throw ls::ContentError("MeshFilter.part: @" + filter.model.path() + " has no rigid part \"" +
                               filter.part + "\"");
}

std::vector<ls::ObjectCheck> GameObjectChecks() {
    // One function holds all the component checks. The first throw leaves it, so an object with
    // two faults shows the second only once the first is mended.
    return {[](ls::Assets& assets, const ls::GameObject& object) {
        for (const auto* image : object.GetComponents<ls::UiImage>())
            CheckPicture(assets, "Image.sprite", image->sprite);
        for (const auto* particles : object.GetComponents<ls::ParticleSystem>())
            CheckPicture(assets, "ParticleSystem.texture", particles->texture);
        for (const auto* mover : object.GetComponents<ls::PathMover>()) CheckMover(*mover);
        for (const auto* level : object.GetComponents<game::LevelManager>()) CheckTimeLimit(*level);
        for (const auto* worn : object.GetComponents<ls::SkinnedMeshRenderer>()) CheckWornModel(*worn);
        for (const auto* filter : object.GetComponents<ls::MeshFilter>()) CheckModelPart(*filter);
    }};
}
}  // namespace

int RunValidate(const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    RegisterAllTypes();
    const auto problems = ls::ValidateContent(dir, GameContentChecks(), GameObjectChecks());
    // Problems and their count go to `err`; `out` gets a line only when the content is valid.
    for (const auto& problem : problems) err << problem << "\n";
    if (!problems.empty()) {
        err << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in " << dir.string()
            << "\n";
        return 1;
    }
    out << "content in " << dir.string() << " is valid\n";
    return 0;
}

}  // namespace longshot
