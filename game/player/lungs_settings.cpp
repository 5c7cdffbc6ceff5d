/*
 * Uses the gauge image's fill as the breath timer, with startCounting deciding whether updates
 * drain it. OffNoise starts the countdown and OnNoise restores a full, hidden gauge, so the fill
 * is ready before the next press.
 */
#include "game/player/lungs_settings.h"

#include <algorithm>

#include "engine/core/schema.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/session/level_session.h"

namespace game {

void LungsSettings::Describe(ls::Schema& s) {
    s.Required("lungsImage", lungsImage).Field("speed", speed);
    s.Field("scopeZoom", scopeZoom).Field("audioSource", audioSource);
    s.Operation("OffNoise", &LungsSettings::OffNoise);
}

void LungsSettings::OnStart() { OnNoise(); }

void LungsSettings::OnDisable() { OnNoise(); }

void LungsSettings::OffNoise() {
    if (lungsImage) lungsImage->gameObject().SetActive(true);
    SetMusicVolume(0.1f);
    if (audioSource) audioSource->Play();
    startCounting = true;
}

void LungsSettings::OnUpdate() {
    if (ls::Input().GetButtonDown("Breath")) OffNoise();
    if (!startCounting) return;
    if (scopeZoom) scopeZoom->SetTrigger("NoScope");
    if (!lungsImage) return;
    // With a speed of 0.25, a frame of 0.1 seconds takes the fill from 1 to 0.975. The floor makes
    // the last step land on exactly 0, which the equality test below relies on.
    lungsImage->SetFillAmount(std::max(lungsImage->fillAmount() - ls::Time::DeltaTime() * speed, 0.0f));
    if (lungsImage->fillAmount() != 0.0f) return;
    SetMusicVolume(0.5f);
    if (scopeZoom) {
        // "NoScope" was set on every counting frame, so it is cleared before "ScopeOut" to keep it
        // from holding the overlay still again.
        scopeZoom->ResetTrigger("NoScope");
        scopeZoom->SetTrigger("ScopeOut");
    }
    startCounting = false;
    OnNoise();
}

void LungsSettings::OnNoise() {
    if (!lungsImage) return;
    lungsImage->SetFillAmount(1.0f);
    lungsImage->gameObject().SetActive(false);
}

void LungsSettings::SetMusicVolume(float volume) { LevelSession::musicVolume->Raise(volume); }

}  // namespace game
