#include "game/player/register_player.h"

#include "engine/core/component_type.h"
#include "engine/physics/character_controller.h"
#include "game/player/character_motor.h"
#include "game/player/fps_controller.h"
#include "game/player/player_ui_manager.h"
#include "game/player/senstivity_settings.h"
#include "game/player/tutorial_level_one.h"

namespace game {

void RegisterPlayerTypes() {
    ls::RegisterComponent<CharacterMotor>("CharacterMotor").Requires<ls::CharacterController>();
    ls::RegisterComponent<FPSController>("FPSController").Requires<CharacterMotor>();
    ls::RegisterComponent<PlayerUIManager>("PlayerUIManager");
    ls::RegisterComponent<SenstivitySettings>("SenstivitySettings");
    ls::RegisterComponent<TutorialLevelOne>("TutorialLevelOne");
}

}  // namespace game
