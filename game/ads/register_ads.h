#pragma once

namespace game {

/// Makes the ad service and the advert screen known to content files.
void RegisterAdsTypes();

}  // namespace game
