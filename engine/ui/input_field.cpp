#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"

namespace ls {

namespace {
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of the well-formed UTF-8 sequence at `i`, moving `i` past it; -1 (moving `i` one byte)
// for malformed bytes: a stray or missing continuation, an overlong form, a surrogate, or a code point
// past U+10FFFF.
char32_t DecodeWellFormed(std::string_view text, std::size_t& i) {
    // The lead bytes of each length, the bits of the lead that count, and the least code point that needs
    // that many bytes (anything less is an overlong form).
    struct Form {
        unsigned char firstLead, lastLead, leadBits;
        std::size_t length;
        char32_t lowest;
    };
    static constexpr Form kForms[] = {
        {0xC2, 0xDF, 0x1F, 2, 0x80}, {0xE0, 0xEF, 0x0F, 3, 0x800}, {0xF0, 0xF4, 0x07, 4, 0x10000}};
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    const Form* form = nullptr;
    for (const Form& f : kForms)
        if (lead >= f.firstLead && lead <= f.lastLead) form = &f;
    const std::size_t length = form ? form->length : 0;
    const char32_t lowest = form ? form->lowest : 0;
    char32_t cp = form ? lead & form->leadBits : 0;
    bool valid = form && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
        valid = IsContinuation(byte(i + k));
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (!valid || cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return static_cast<char32_t>(-1);
    }
    i += length;
    return cp;
}

// What a one-line name may not hold: C0 and C1 controls and DEL, the line and paragraph separators, and
// the marks, embeddings, overrides and isolates that turn the direction of text (a name that reads
// backwards, or turns what is shown after it).
bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
           cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

// `text` without controls and malformed bytes, cut after `limit` characters (0: no limit).
std::string Clean(std::string_view text, int32_t limit) {
    std::string out;
    out.reserve(text.size());
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t cp = DecodeWellFormed(text, i);
        if (cp == static_cast<char32_t>(-1) || IsControl(cp)) continue;
        if (limit > 0 && characters == static_cast<std::size_t>(limit)) break;
        out.append(text.substr(start, i - start));
        ++characters;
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
