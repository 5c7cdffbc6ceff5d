#pragma once
// Types a text into a label letter by letter, with a sound per letter, and switches its own per-frame
// check off a second after the label is complete.

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/ui/graphics.h"

namespace game {

class TextTyper : public ls::Component {
  public:
    ls::Handle<ls::Text> textt;
    /// Seconds of game time between two letters.
    float letterPause = 0.2f;
    ls::Handle<ls::AudioSource> audioSource;
    ls::AssetRef<ls::AudioClip> typingSound;

    void Describe(ls::Schema& s);
    void OnUpdate();

    /// Types `text` after 0.5 seconds.
    void StartTexting(const std::string& text);
    /// Stops what this typer runs, then types `text` after `delay` seconds.
    void StartTexting(const std::string& text, float delay);
    /// Stops the typing and the pending self-disables; a start still waiting for its delay goes ahead.
    void Stop();
    /// Starts the typing sequence (the delayed call of the starts).
    void TypeText();

    const std::string& text() const { return myText; }

  private:
    ls::Sequence Typing();
    ls::Sequence DisableSoon();

    std::string myText;
};

}  // namespace game
