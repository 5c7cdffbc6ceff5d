/*
 * Keeps one line of clean UTF-8 text and tells listeners when it changes. Typing, scripts and a
 * new limit all go through Set, which filters the text with Clean, stores it, refreshes the labels
 * through Show and then notifies, the authored bindings before the code event. UiSystem owns the
 * focus; the field asks it who is focused and keeps no flag of its own. InsertText and Backspace
 * take the focus before they edit.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"

namespace ls {

namespace {
// Bytes in the UTF-8 sequence that `lead` starts; 0 when it cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms and bytes above 0xF4 lie past the last code
    // point, so both fall through to 0, as continuation bytes do.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// `text` without control characters and malformed bytes, cut after `limit` characters (0: no limit).
std::string Clean(std::string_view text, int32_t limit) {
    std::string out;
    out.reserve(text.size());
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = SequenceLength(lead);
        // The length check comes first, so a sequence cut off at the end of the text is never read
        // past it.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = IsContinuation(static_cast<unsigned char>(text[i + k]));
        // Only one byte is skipped, so a good character right after a broken lead is still found.
        if (!valid) {
            ++i;
            continue;
        }
        // One line only: line breaks, tabs and other control characters have no place in it.
        const bool control = length == 1 && (lead < 0x20 || lead == 0x7F);
        if (!control) {
            // Tested before appending and counted per sequence: with limit 2, "aéb" keeps "aé",
            // which is three bytes. Dropped control characters do not use up the limit.
            if (limit > 0 && characters == static_cast<std::size_t>(limit)) break;
            out.append(text.substr(i, length));
            ++characters;
        }
        i += length;
    }
    return out;
}

// May return null, so OnDisable and isFocused check the result before using it.
UiSystem* ExistingUi() { return Application::Current().FindSubsystem<UiSystem>(); }
}  // namespace

void InputField::Describe(Schema& s) {
    DescribeSelectable(s);
    s.Field("text", text_).Field("characterLimit", characterLimit_);
    s.Field("textComponent", textComponent).Field("placeholder", placeholder);
    s.Field("onValueChanged", onValueChanged).Field("onEndEdit", onEndEdit);
    s.Operation("SetText", &InputField::SetText);
}

void InputField::OnCreate() {
    characterLimit_ = std::max(characterLimit_, 0);
    // Written directly and not through Set, so loading authored text notifies nobody.
    text_ = Clean(text_, characterLimit_);
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (UiSystem* ui = ExistingUi()) ui->DropFocus(*this);
}

void InputField::SetText(const std::string& text) { Set(text, true); }

void InputField::SetTextWithoutNotify(std::string_view text) { Set(text, false); }

void InputField::Set(std::string_view text, bool notify) {
    std::string cleaned = Clean(text, characterLimit_);
    // Compared after cleaning: with limit 3, typing "d" after "abc" cleans back to "abc" and
    // notifies nothing.
    if (cleaned == text_) return;
    text_ = std::move(cleaned);
    Show();
    if (!notify) return;
    InvokeWithValue(onValueChanged, text_);
    valueChanged.Raise(text_);
}

void InputField::SetCharacterLimit(int32_t limit) {
    characterLimit_ = std::max(limit, 0);
    // Set may be given text_ itself, or a view into it as Backspace does, because Clean builds a
    // separate string before text_ is replaced.
    Set(text_, true);
}

bool InputField::isFocused() const {
    const UiSystem* ui = ExistingUi();
    return ui && ui->focusedInput() == this;
}

void InputField::Focus() {
    if (IsInteractable()) Ui().SetFocus(this);
}

void InputField::InsertText(std::string_view typed) {
    if (!IsInteractable()) return;
    Focus();
    Set(text_ + std::string(typed), true);
}

void InputField::Backspace() {
    if (!IsInteractable()) return;
    Focus();
    if (text_.empty()) return;
    // Steps back over continuation bytes to the lead of the last character: for "aé" (61 C3 A9)
    // end goes from 2 to 1, leaving "a". The empty check above keeps size() - 1 from wrapping
    // around.
    std::size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
    Set(std::string_view(text_).substr(0, end), true);
}

void InputField::Submit() {
    if (!isFocused()) return;
    // DropFocus does not end the edit, so EndEdit is called here. The focus goes first, so
    // onEndEdit listeners already see the field unfocused.
    Ui().DropFocus(*this);
    EndEdit();
}

void InputField::EndEdit() {
    InvokeWithValue(onEndEdit, text_);
    endEdit.Raise(text_);
}

void InputField::OnPointerClick(const PointerEvent&) { Focus(); }

void InputField::Show() {
    if (Text* label = textComponent.Get()) label->text = text_;
    if (Text* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

}  // namespace ls
