/*
 * Keeps three things in step: the stored preferences, the toggles and what they control.
 * Initialization goes from the store to the toggles and then to the effects; the Set_ operations
 * go from a toggle to the store and then to the effect. Switches are stored as 3 for on and 0 for
 * off. Sound and music are applied by activating or deactivating the objects that carry their
 * audio sources.
 */
#include "game/menus/settings.h"

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/platform/platform.h"
#include "game/menus/click_sound.h"
#include "game/profile/player_prefs_manager.h"

namespace game {

using P = PlayerPrefsManager;

namespace {
constexpr float kQualityOverlaySeconds = 2;

// An unset toggle counts as off, so without the control its sound source is switched off too.
bool IsOn(const ls::Handle<ls::Toggle>& toggle) { return toggle && toggle->isOn(); }

// The controls show the stored state without calling their bindings back.
void Show(ls::Handle<ls::Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}

void SetSourceActive(ls::Handle<ls::AudioSource>& source, bool active) {
    if (source) source->gameObject().SetActive(active);
}
}  // namespace

void Settings::Describe(ls::Schema& s) {
    s.Field("AmbientSound", AmbientSound)
        .Field("AmbientMusic", AmbientMusic)
        .Field("amplifyColor", amplifyColor);
    s.Field("lowQualityToggle", lowQualityToggle).Field("midQualityToggle", midQualityToggle);
    s.Field("highQualityToggle", highQualityToggle).Field("loadingQuality", loadingQuality);
    s.Field("buttonAudioSource", buttonAudioSource).Field("bgMusicAudioSource", bgMusicAudioSource);
    s.Operation("Initialization", &Settings::Initialization);
    s.Operation("Set_AmbientSound", &Settings::Set_AmbientSound);
    s.Operation("Set_AmbientMusic", &Settings::Set_AmbientMusic);
    s.Operation("Set_AmplifyColor", &Settings::Set_AmplifyColor);
    s.Operation("SetQualityLevel", &Settings::SetQualityLevel);
    s.Operation("HideQuality", &Settings::HideQuality);
}

void Settings::OnEnable() { Initialization(); }

void Settings::Initialization() {
    // The toggles must be set before TurnSound and TurnMusic run, because those read the toggles
    // and not the store.
    Show(AmbientSound, P::GetAmbientSound() == 3);
    Show(amplifyColor, P::GetAmbientColor() == 3);
    Show(AmbientMusic, P::GetAmbientMusic() == 3);
    InitQuality();
    TurnSound();
    TurnMusic();
}

void Settings::InitQuality() {
    const int32_t q = P::GetQuality();
    // Only 0, 3 and 5 have a toggle. Another stored level, such as 2, leaves the toggles as they
    // were but is still passed to the platform.
    if (q == 0 || q == 3 || q == 5) {
        Show(lowQualityToggle, q == 0);
        Show(midQualityToggle, q == 3);
        Show(highQualityToggle, q == 5);
    }
    ls::Application::Current().GetSubsystem<ls::Platform>().SetQualityLevel(q);
}

void Settings::TurnSound() { SetSourceActive(buttonAudioSource, IsOn(AmbientSound)); }

void Settings::TurnMusic() { SetSourceActive(bgMusicAudioSource, IsOn(AmbientMusic)); }

void Settings::Set_AmbientSound() {
    P::SetAmbientSound(IsOn(AmbientSound) ? 3 : 0);
    // The source's object is switched before the click is requested, so turning sound on makes the
    // source active in time for its own click.
    TurnSound();
    PlayClick(buttonAudioSource);
}

void Settings::Set_AmbientMusic() {
    P::SetAmbientMusic(IsOn(AmbientMusic) ? 3 : 0);
    TurnMusic();
    PlayClick(buttonAudioSource);
}

void Settings::Set_AmplifyColor() {
    P::SetAmbientColor(IsOn(amplifyColor) ? 3 : 0);
    PlayClick(buttonAudioSource);
}

void Settings::SetQualityLevel(int32_t id) {
    PlayClick(buttonAudioSource);
    if (loadingQuality) loadingQuality->SetActive(true);
    // Found by its operation name in Describe; the overlay stays for 2 seconds however fast the
    // change is.
    Invoke("HideQuality", kQualityOverlaySeconds);
    // Has to precede InitQuality, which takes the level from the store and not from the argument.
    P::SetQuality(id);
    InitQuality();
}

void Settings::HideQuality() {
    if (loadingQuality) loadingQuality->SetActive(false);
}

}  // namespace game
