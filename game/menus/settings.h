#pragma once
// The settings panel: sound, music and colour-grading switches and three graphics quality steps (low,
// mid, high: quality levels 0, 3 and 5). Every change is stored at once; sound, music and quality take
// effect at once and again at every start of the main menu.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/toggle.h"

namespace game {

class Settings : public ls::Component {
  public:
    ls::Handle<ls::Toggle> AmbientSound;
    ls::Handle<ls::Toggle> AmbientMusic;
    ls::Handle<ls::Toggle> amplifyColor;
    ls::Handle<ls::Toggle> lowQualityToggle;
    ls::Handle<ls::Toggle> midQualityToggle;
    ls::Handle<ls::Toggle> highQualityToggle;
    /// Shown for a moment while the quality changes.
    ls::Handle<ls::GameObject> loadingQuality;
    ls::Handle<ls::AudioSource> buttonAudioSource;
    ls::Handle<ls::AudioSource> bgMusicAudioSource;

    void Describe(ls::Schema& s);
    void OnEnable();
    /// Sets the controls from the store and applies sound, music and quality.
    void Initialization();
    void Set_AmbientSound();
    void Set_AmbientMusic();
    void Set_AmplifyColor();
    void SetQualityLevel(int32_t id);
    void HideQuality();

  private:
    void InitQuality();
    void TurnSound();
    void TurnMusic();
};

}  // namespace game
