/*
 * Ties each mission component class to the text name under which content files ask for it. The
 * class and its name are given separately, so renaming a class leaves existing content working as
 * long as the string stays the same. A new mission script needs both its include and its own line
 * here.
 */
#include "game/missions/register_missions.h"

#include "engine/core/component_type.h"
#include "game/missions/destroy_me.h"
#include "game/missions/level1.h"
#include "game/missions/level_eight.h"
#include "game/missions/level_eleven.h"
#include "game/missions/level_fail.h"
#include "game/missions/level_fifteen.h"
#include "game/missions/level_five.h"
#include "game/missions/level_five_a.h"
#include "game/missions/level_four.h"
#include "game/missions/level_four_a.h"
#include "game/missions/level_fourteen.h"
#include "game/missions/level_nine.h"
#include "game/missions/level_one.h"
#include "game/missions/level_seven.h"
#include "game/missions/level_six.h"
#include "game/missions/level_six_a.h"
#include "game/missions/level_ten.h"
#include "game/missions/level_thirteen.h"
#include "game/missions/level_three.h"
#include "game/missions/level_twelve.h"
#include "game/missions/level_two.h"
#include "game/missions/level_two_a.h"
#include "game/missions/survival_mode.h"

namespace game {

// Must run before content that names these components is loaded. The strings have to match the
// content files letter by letter, and similar ones stand for different classes: "LevelOne" and
// "Level1" are registered separately, as are "LevelTwo" and "LevelTwoA".
void RegisterMissionTypes() {
    ls::RegisterComponent<LevelOne>("LevelOne");
    ls::RegisterComponent<LevelTwo>("LevelTwo");
    ls::RegisterComponent<LevelTwoA>("LevelTwoA");
    ls::RegisterComponent<LevelThree>("LevelThree");
    ls::RegisterComponent<LevelFour>("LevelFour");
    ls::RegisterComponent<LevelFourA>("LevelFourA");
    ls::RegisterComponent<LevelFive>("LevelFive");
    ls::RegisterComponent<LevelFiveA>("LevelFiveA");
    ls::RegisterComponent<LevelSix>("LevelSix");
    ls::RegisterComponent<LevelSixA>("LevelSixA");
    ls::RegisterComponent<LevelSeven>("LevelSeven");
    ls::RegisterComponent<LevelEight>("LevelEight");
    ls::RegisterComponent<LevelNine>("LevelNine");
    ls::RegisterComponent<LevelTen>("LevelTen");
    ls::RegisterComponent<LevelEleven>("LevelEleven");
    ls::RegisterComponent<LevelTwelve>("LevelTwelve");
    ls::RegisterComponent<LevelThirteen>("LevelThirteen");
    ls::RegisterComponent<LevelFourteen>("LevelFourteen");
    ls::RegisterComponent<LevelFifteen>("LevelFifteen");
    // LevelFail is a component class of its own, unrelated to the LevelFailed operation that
    // LevelTwelve offers.
    ls::RegisterComponent<LevelFail>("LevelFail");
    ls::RegisterComponent<DestroyMe>("DestroyMe");
    ls::RegisterComponent<Level1>("Level1");
    ls::RegisterComponent<SurvivalMode>("SurvivalMode");
}

}  // namespace game
