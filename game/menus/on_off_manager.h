#pragma once
// Buttons that show and hide panels, with the menu's click sound.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace game {

class OnOffManager : public ls::Component {
  public:
    ls::Handle<ls::AudioSource> buttonAudioSource;
    ls::Handle<ls::GameObject> offer;

    void Describe(ls::Schema& s);
    void SetFasle(ls::GameObject* target);
    void SetActive(ls::GameObject* target);
    void HideOffer();
};

}  // namespace game
