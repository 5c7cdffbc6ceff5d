#pragma once
// A single-line text input: the player's name on the main menu.

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/event_list.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace ls {

class Text;

/// One line of text typed by the player. A click focuses it; the window's typing (through UiSystem) and
/// scripts reach it by InsertText, Backspace and Submit. The text is shown in textComponent; the
/// placeholder shows while the text is empty. Editing ends with Submit, a press anywhere else, or
/// another input taking the focus; each end of an edit calls onEndEdit with the text.
class InputField : public Selectable {
  public:
    /// Selectable's fields and "text", "characterLimit", "textComponent", "placeholder", "onValueChanged",
    /// "onEndEdit"; operation "SetText" (string).
    void Describe(Schema& s);
    /// Trims an authored text to the limit and shows it.
    void OnCreate();
    /// Loses the focus without ending the edit (onEndEdit is not called).
    void OnDisable();

    const std::string& text() const { return text_; }
    /// Replaces the text (cut to the limit; malformed UTF-8, controls and the characters that turn the
    /// direction of text dropped) and notifies a change.
    void SetText(const std::string& text);
    /// The same without notifying anyone.
    void SetTextWithoutNotify(std::string_view text);
    /// Most characters (not bytes) the text may hold; 0 means no limit.
    int32_t characterLimit() const { return characterLimit_; }
    /// Cuts a longer text at once (notifying the change).
    void SetCharacterLimit(int32_t limit);

    /// True while it takes the typing.
    bool isFocused() const;
    /// Takes the focus (ending another input's edit). Nothing while not interactable.
    void Focus();
    /// Appends UTF-8 text as far as the limit allows, focusing first; malformed UTF-8 (surrogates,
    /// overlong forms, past U+10FFFF), C0 and C1 controls, line separators and bidirectional marks,
    /// overrides and isolates are dropped. Nothing while not interactable.
    void InsertText(std::string_view typed);
    /// Removes the last character, focusing first. Nothing while not interactable.
    void Backspace();
    /// Ends the edit: loses the focus and calls onEndEdit with the text. Nothing when not focused.
    void Submit();

    /// The label that shows the text.
    Handle<Text> textComponent;
    /// The label shown while the text is empty (optional).
    Handle<Text> placeholder;

    /// Authored bindings, given the new text, on every change before `valueChanged`.
    EventList onValueChanged;
    /// For code: the new text, on every change.
    Event<const std::string&> valueChanged;
    /// Authored bindings, given the text, when an edit ends, before `endEdit`.
    EventList onEndEdit;
    /// For code: the text, when an edit ends.
    Event<const std::string&> endEdit;

  private:
    friend class UiSystem;
    void OnPointerClick(const PointerEvent& event) override;
    void Set(std::string_view text, bool notify);
    /// Called by UiSystem when the focus moves away: raises onEndEdit.
    void EndEdit();
    void Show();

    std::string text_;
    int32_t characterLimit_ = 0;
};

}  // namespace ls
