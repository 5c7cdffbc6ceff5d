#include "game/flow/briefing_view.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/schema.h"

namespace game {

void BriefingView::Describe(ls::Schema& s) { s.Required("player", player); }

void BriefingView::OnUpdate() {
    // Gone rather than hidden: the briefing collects it among the cameras it shows and hides later.
    if (!player || !player->activeInHierarchy()) return;
    gameObject().SetActive(false);
    ls::Destroy(&gameObject());
}

}  // namespace game
