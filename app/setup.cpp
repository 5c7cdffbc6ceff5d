/*
 * Prepares an application to run: one function registers the content types, the other builds and
 * wires the subsystems of the current ls::Application. That application must exist before
 * ConfigureApplication is called; RunSoak creates it, registers the types, then configures.
 * Problems with the content folder or the physics layers come back as text for the caller to
 * print, and an empty string means success.
 */
#include "app/setup.h"

#include <filesystem>

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/audio/virtual_device.h"
#include "engine/core/application.h"
#include "engine/core/content_error.h"
#include "engine/input/input.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "engine/store/profile.h"
#include "engine/ui/ui_system.h"
#include "game/ads/register_ads.h"
#include "game/combat/register_combat.h"
#include "game/effects/register_effects.h"
#include "game/flow/register_flow.h"
#include "game/menus/register_menus.h"
#include "game/missions/register_missions.h"
#include "game/player/register_player.h"
#include "game/stories/register_stories.h"

namespace longshot {

void RegisterAllTypes() {
    ls::RegisterAudioComponents();
    ls::RegisterAnimationComponents();
    ls::RegisterPathComponents();
    ls::RegisterUiComponents();
    ls::RegisterPhysicsComponents();
    ls::RegisterRenderComponents();
    game::RegisterAdsTypes();
    game::RegisterCombatTypes();
    game::RegisterEffectsTypes();
    game::RegisterFlowTypes();
    game::RegisterMenuTypes();
    game::RegisterMissionTypes();
    game::RegisterPlayerTypes();
    game::RegisterStoryTypes();
}

std::string ConfigureApplication(const RunOptions& options) {
    std::error_code error;
    // With the error_code overload a path that can't be examined gives false instead of throwing,
    // so it gets the same message as a missing folder or a plain file.
    if (!std::filesystem::is_directory(options.contentDir, error))
        return options.contentDir.string() + ": no such content folder";
    auto& app = ls::Application::Current();
    app.Seed(options.seed);
    const std::filesystem::path dataDir = options.dataDir.empty() ? ls::DefaultDataDir() : options.dataDir;

    // Subsystems that frame stages may reach are made before the first frame; the engine fixes the
    // order they run in within each stage (SubsystemOrder), whatever the order made here.
    auto& platform = app.GetSubsystem<ls::Platform>();
    if (options.quality) platform.SetQualityLevel(*options.quality);
    // The results of this call and the next are dropped: asking for a subsystem is what creates
    // it.
    app.GetSubsystem<ls::InputSystem>();
    app.GetSubsystem<ls::UiSystem>();
    // Headless runs keep the renderer's lists too; it draws once a window is attached.
    app.GetSubsystem<ls::RenderSystem>().SetContentDir(options.contentDir);
    // Only a ContentError turns into a returned message. By then the seed is set and the earlier
    // subsystems exist, so a failed call leaves the application partly configured.
    try {
        app.GetSubsystem<ls::PhysicsSystem>().LoadLayers(options.contentDir);
    } catch (const ls::ContentError& e) {
        return e.what();
    }
    app.GetSubsystem<ls::Assets>().SetContentDir(options.contentDir);
    auto& profile = app.GetSubsystem<ls::ProfileService>();
    auto& services = app.GetSubsystem<ls::Services>();
    services.SetAdClient(std::make_unique<ls::LocalAdClient>(
        ls::LoadLocalAdSettings(options.contentDir / ls::kAdSettingsPath)));
    // Profile and analytics switch together, so an in-memory run gives neither of them the data
    // folder. RunSoak, for example, takes this branch when its dataDir is empty and the file
    // branch when one is given.
    if (options.keepProfileInMemory) {
        profile.OpenMemory();
        services.SetAnalytics(std::make_unique<ls::LocalAnalytics>());
    } else {
        profile.OpenFile(dataDir);
        services.SetAnalytics(std::make_unique<ls::LocalAnalytics>(dataDir / ls::kAnalyticsFileName));
    }

    // The silent device has to go in under Audio's own type before anything asks for ls::Audio,
    // since GetSubsystem would otherwise make the ordinary one.
    if (options.headless)
        app.AddSubsystem(typeid(ls::Audio),
                         std::make_unique<ls::Audio>(std::make_unique<ls::SilentDevice>()));
    else
        app.GetSubsystem<ls::Audio>();
    app.GetSubsystem<ls::SceneManager>();
    return {};
}

}  // namespace longshot
