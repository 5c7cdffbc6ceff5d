// The HUD's message line, the pause screen's switches, the music volume, the outline button and the
// activation operations buttons bind to.

#include "engine/core/schema.h"
#include "game/flow/game_state_manager.h"
#include "game/profile/player_prefs_manager.h"

namespace game {

using P = PlayerPrefsManager;

void GameStateManager::ShowMessage(const char* message) {
    // A hide still pending from an earlier message would otherwise cut this one short.
    CancelInvoke("HideKillingInfo");
    if (!killingInfoText) return;
    killingInfoText->gameObject().SetActive(true);
    killingInfoText->SetText(message);
}

void GameStateManager::SetKillingInfo() { ShowMessage("AN INNOCENT HAS BEEN KILLED!"); }
void GameStateManager::SetKillingPoliceInfo() { ShowMessage("A Policeman has been killed!"); }
void GameStateManager::SetBomberHit() { ShowMessage("Dont shoot on the vest"); }
void GameStateManager::SetPlayerDeath() { ShowMessage("You Died!"); }

void GameStateManager::HideKillingInfo() {
    if (killingInfoText) killingInfoText->gameObject().SetActive(false);
}

void GameStateManager::Set_AmbientSound() {
    // The profile stores 3 for on and 0 for off, and InitializeSettings compares with 3. A missing
    // switch is stored as off.
    P::SetAmbientSound(ambientSound && ambientSound->isOn() ? 3 : 0);
    // Comes before the click, so that when sound is switched on the source's object is active
    // again by the time it plays.
    TurnSound();
    if (buttonAudioSource) buttonAudioSource->Play();
}

void GameStateManager::Set_AmbientMusic() {
    P::SetAmbientMusic(ambientMusic && ambientMusic->isOn() ? 3 : 0);
    TurnMusic();
    // The click goes through the button source, which follows the sound switch and not the music
    // switch.
    if (buttonAudioSource) buttonAudioSource->Play();
}

void GameStateManager::BackgroundMusicVolume(float volume) {
    if (bgMusicAudioSource) bgMusicAudioSource->SetVolume(volume);
}

void GameStateManager::OnClick_ToggleOutline() {
    outlineCheck = true;
    // Hidden until OutlineBlink ends, so a second press cannot start an overlapping sequence.
    if (outlineButton) outlineButton->SetActive(false);
    StartSequence(OutlineBlink());
}

ls::Sequence GameStateManager::OutlineBlink() {
    co_await ls::WaitSeconds(4);
    // After 4 s of steady outline, eight flips of 0.2 s take 1.6 s. An even number of flips ends
    // on the starting value, so the flag is cleared explicitly afterwards; the button returns
    // after about 5.9 s.
    for (int i = 0; i < 8; ++i) {
        outlineCheck = !outlineCheck;
        co_await ls::WaitSeconds(0.2f);
    }
    outlineCheck = false;
    co_await ls::WaitSeconds(0.3f);
    if (outlineButton) outlineButton->SetActive(true);
}

void GameStateManager::SetTrue(ls::GameObject* target) {
    if (target) target->SetActive(true);
}

void GameStateManager::SetFalse(ls::GameObject* target) {
    if (target) target->SetActive(false);
}

void GameStateManager::ToggleObject(ls::GameObject* target) {
    // Uses the object's own flag, so the toggle works the same under an inactive parent.
    if (target) target->SetActive(!target->activeSelf());
}

}  // namespace game
