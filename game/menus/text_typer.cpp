/*
 * Types through a chain: StartTexting stores the text and clears the label, a delayed call reaches
 * TypeText, and that starts the Typing sequence. OnUpdate compares the label with myText and, once
 * they match, starts the delayed switch-off.
 */
#include "game/menus/text_typer.h"

#include <algorithm>

#include "engine/core/schema.h"

namespace game {

namespace {
constexpr float kFirstStartDelay = 0.5f;

// The byte length of the UTF-8 character that starts with `lead`.
std::size_t CharacterLength(unsigned char lead) {
    // Tested from the highest range down, since a four-byte lead also passes the lower limits. A
    // lead of 0xc3 gives 2; ASCII and stray continuation bytes give 1.
    if (lead >= 0xf0) return 4;
    if (lead >= 0xe0) return 3;
    if (lead >= 0xc0) return 2;
    return 1;
}
}  // namespace

void TextTyper::Describe(ls::Schema& s) {
    s.Required("textt", textt).Field("letterPause", letterPause).Field("audioSource", audioSource);
    s.Field("typingSound", typingSound);
    // The cast picks the overload without a delay, as the bare name would be ambiguous.
    s.Operation("StartTexting",
                static_cast<void (TextTyper::*)(const std::string&)>(&TextTyper::StartTexting));
    s.Operation("Stop", &TextTyper::Stop);
    s.Operation("TypeText", &TextTyper::TypeText);
}

void TextTyper::StartTexting(const std::string& text) {
    myText = text;
    if (textt) textt->text.clear();
    Invoke("TypeText", kFirstStartDelay);
}

void TextTyper::StartTexting(const std::string& text, float delay) {
    StopAllSequences();
    if (textt) textt->text.clear();
    myText = text;
    Invoke("TypeText", delay);
}

void TextTyper::Stop() { StopAllSequences(); }

void TextTyper::TypeText() {
    // A typer hidden while its start waited types nothing.
    if (gameObject().activeInHierarchy()) StartSequence(Typing());
}

ls::Sequence TextTyper::Typing() {
    // A copy, so a new StartTexting cannot change the text under a running loop.
    const std::string letters = myText;
    for (std::size_t at = 0; at < letters.size();) {
        // The limit keeps a character cut off at the end of the text from reaching past it.
        const std::size_t length =
            std::min(CharacterLength(static_cast<unsigned char>(letters[at])), letters.size() - at);
        if (textt) textt->text.append(letters, at, length);
        if (audioSource) audioSource->PlayOneShot(typingSound);
        at += length;
        co_await ls::WaitSeconds(letterPause);
    }
}

void TextTyper::OnUpdate() {
    if (textt && textt->text == myText) StartSequence(DisableSoon());
}

ls::Sequence TextTyper::DisableSoon() {
    co_await ls::WaitSeconds(1);
    if (auto* first = GetComponent<TextTyper>()) first->SetEnabled(false);
}

}  // namespace game
