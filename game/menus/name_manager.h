#pragma once
// The name panel of the main menu: a typed-out invitation, then an input with a confirm button. An
// empty name is refused with a vibration and a marker; a name is stored and shown in every top bar.
// The panel opens by itself with the menu until a name is set; after that only when asked for.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace game {

class TextTyper;

class NameManager : public ls::Component {
  public:
    ls::Handle<ls::GameObject> namePanel;
    ls::Handle<TextTyper> nameText;
    /// Carries the text input.
    ls::Handle<ls::GameObject> nameInput;
    ls::Handle<ls::GameObject> okButton;
    /// Carries the input's placeholder label.
    ls::Handle<ls::GameObject> placeholderText;
    ls::Handle<ls::GameObject> required;
    ls::Handle<ls::AudioSource> buttonAudioSource;

    void Describe(ls::Schema& s);
    void OnEnable();
    /// Closes the panel the menu opened with when the player has set a name already.
    void OnStart();
    void Initialization();
    void SetName();
    void EnterNameMethod();
    void ActiveButtons();

  private:
    std::string name;
};

}  // namespace game
