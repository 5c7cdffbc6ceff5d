/*
 * Keeps the device state the game reads and sets; links pass the refusal check before the opener
 * is even looked at, so a refused address is logged as such with or without one.
 */
#include "engine/platform/platform.h"

#include <algorithm>

#include "engine/core/log.h"

namespace ls {

void Platform::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
}

bool Platform::OpenLink(std::string_view address) {
    if (const auto refusal = LinkRefusal(address)) {
        Log("Link not opened, {}: \"{}\"", *refusal, PrintableForLog(address));
        return false;
    }
    if (!linkOpener_) {
        Log("Link not opened, no opener in this run: \"{}\"", address);
        return false;
    }
    return linkOpener_(std::string(address));
}

void Platform::SetQualityLevel(int level) {
    const int clamped = std::clamp(level, 0, kQualityLevelCount - 1);
    // Compares after clamping, so asking for 9 at level 5 raises nothing.
    if (clamped == qualityLevel_) return;
    qualityLevel_ = clamped;
    qualityLevelChanged.Raise(clamped);
}

}  // namespace ls
