/*
 * Binds each menu component class to a type name in one function, which has to run before content
 * that uses these names is loaded. The names are plain strings, independent of the C++ class
 * names, so a class can be renamed freely while its string stays.
 */
#include "game/menus/register_menus.h"

#include "engine/core/component_type.h"
#include "game/menus/about_line.h"
#include "game/menus/character_selection.h"
#include "game/menus/drag_mouse_orbit.h"
#include "game/menus/energy_bar.h"
#include "game/menus/gun_skins.h"
#include "game/menus/hide_game_object.h"
#include "game/menus/info_dialog.h"
#include "game/menus/level_objective.h"
#include "game/menus/level_resetter.h"
#include "game/menus/level_select.h"
#include "game/menus/main_menu.h"
#include "game/menus/name_manager.h"
#include "game/menus/on_off_manager.h"
#include "game/menus/privacy_policy.h"
#include "game/menus/rate_us.h"
#include "game/menus/settings.h"
#include "game/menus/splash.h"
#include "game/menus/text_typer.h"
#include "game/menus/tips.h"
#include "game/menus/top_bar_script.h"
#include "game/menus/tutorial.h"

namespace game {

// A new menu component needs its header included above and a line here, as nothing registers
// itself.
void RegisterMenuTypes() {
    ls::RegisterComponent<AboutLine>("AboutLine");
    ls::RegisterComponent<CharacterSelection>("CharacterSelection");
    ls::RegisterComponent<DragMouseOrbit>("DragMouseOrbit");
    ls::RegisterComponent<EnergyBar>("EnergyBar");
    ls::RegisterComponent<GunSkins>("GunSkins");
    // The registered name has a lower-case o in object, unlike the class; content has to use this
    // spelling.
    ls::RegisterComponent<HideGameObject>("HideGameobject");
    // Registered with a final e that the class name lacks.
    ls::RegisterComponent<InfoDialog>("InfoDialoge");
    ls::RegisterComponent<LevelObjective>("LevelObjective");
    // Registered with a single t, unlike the class name.
    ls::RegisterComponent<LevelResetter>("LevelReseter");
    ls::RegisterComponent<LevelSelect>("LevelSelect");
    ls::RegisterComponent<MainMenu>("MainMenu");
    ls::RegisterComponent<NameManager>("NameManager");
    ls::RegisterComponent<OnOffManager>("OnOffManager");
    ls::RegisterComponent<PrivacyPolicy>("PrivacyPolicy");
    ls::RegisterComponent<RateUs>("RateUs");
    ls::RegisterComponent<Settings>("Settings");
    ls::RegisterComponent<Splash>("Splash");
    ls::RegisterComponent<TextTyper>("TextTyper");
    ls::RegisterComponent<Tips>("Tips");
    ls::RegisterComponent<TopBarScript>("TopBarScript");
    ls::RegisterComponent<Tutorial>("Tutorial");
}

}  // namespace game
