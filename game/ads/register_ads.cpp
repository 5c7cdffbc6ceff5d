/*
 * Ties two component classes to the type names under which the engine registers them.
 */
#include "game/ads/register_ads.h"

#include "engine/core/component_type.h"
#include "game/ads/ad_video_screen.h"
#include "game/ads/ads_manager.h"

namespace game {

void RegisterAdsTypes() {
    ls::RegisterComponent<AdsManager>("AdsManager");
    ls::RegisterComponent<AdVideoScreen>("AdVideoScreen");
}

}  // namespace game
