#pragma once
// The outside addresses the menus open: the store's page of an application, the maker's list of games
// and the maker's social page. Settings of the build.

#include <string>
#include <string_view>

namespace game {

/// The game's own application identifier on the store.
inline constexpr std::string_view kGameApplicationId = "games.longshot.sniper";
/// The store's details page of the application `applicationId`.
inline std::string StorePageOf(std::string_view applicationId) {
    return "https://store.longshot-games.example/details?id=" + std::string(applicationId);
}
/// The store's list of the maker's games.
inline constexpr std::string_view kMakerGamesAddress =
    "https://store.longshot-games.example/developer?id=Longshot+Games";
/// The maker's page on a social network.
inline constexpr std::string_view kMakerSocialAddress = "https://social.longshot-games.example/longshotgames";

/// Opens `address` through the platform (only http and https addresses are opened).
void OpenAddress(std::string_view address);

}  // namespace game
