/*
 * Mirrors the local ad client's screen state into the panel and its countdown each frame, and
 * passes the player's early close back to that client.
 */
#include "game/ads/ad_video_screen.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/services/services.h"

namespace game {

namespace {
ls::LocalAdClient* LocalAds() { return ls::Application::Current().GetSubsystem<ls::Services>().localAds(); }
}  // namespace

void AdVideoScreen::Describe(ls::Schema& s) {
    s.Required("videoPanel", videoPanel).Required("countdownText", countdownText);
    s.Operation("CloseVideo", &AdVideoScreen::CloseVideo);
}

void AdVideoScreen::OnUpdate() {
    const ls::LocalAdClient* ads = LocalAds();
    const bool showing = ads && ads->screen().showing;
    // Switched only when the two differ, not on every frame.
    if (videoPanel && videoPanel->activeSelf() != showing) videoPanel->SetActive(showing);
    if (showing && countdownText) {
        // Rounded up, so 4.2 seconds left reads as 5, and 0 shows only once no time is left.
        const int seconds = static_cast<int>(std::ceil(ads->screen().secondsLeft));
        countdownText->text = "Reward in " + std::to_string(seconds) + " s";
    }
}

void AdVideoScreen::CloseVideo() {
    if (ls::LocalAdClient* ads = LocalAds()) ads->CloseScreen();
}

}  // namespace game
