/*
 * Holds a line of UTF-8 text and a caret counted in bytes. Text set from code goes through Replace
 * and typed edits through Edit; both store text and caret, refresh the display and only then run
 * onValueChanged, so a handler sees the finished state. Activating and deactivating flip focused_
 * before touching the UI service's focus, so a call that comes back through OnFocusLost returns at
 * once.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui.h"

namespace engine::ui {

namespace {
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Counts first bytes only: "é" is the two bytes C3 A9, and A9 is skipped, so it counts as one.
int CodePoints(const std::string& s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return !Continuation(c); }));
}

// The first `count` code points of s.
std::string Prefix(const std::string& s, int count) {
    size_t end = 0;
    // Stops at the first byte of the code point after the last one wanted, so no sequence is
    // split. For "aéb" and a count of 2 it stops at byte 3 and keeps "aé".
    for (int n = 0; end < s.size(); ++end)
        if (!Continuation(s[end]) && n++ == count) break;
    return s.substr(0, end);
}

// Needs at > 0, since it steps back before it tests.
int Previous(const std::string& s, int at) {
    do --at;
    while (at > 0 && Continuation(s[static_cast<size_t>(at)]));
    return at;
}

int Next(const std::string& s, int at) {
    do ++at;
    while (at < static_cast<int>(s.size()) && Continuation(s[static_cast<size_t>(at)]));
    return at;
}

std::string WithoutControls(const std::string& s) {
    std::string out;
    // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and
    // accented letters would be dropped.
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return out;
}
}  // namespace

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    // Cuts the present text to the new limit and, even in mid-edit, moves the caret to the end.
    Replace(text_, true);
}

void InputField::setTextComponent(Text* text) {
    // The old Text would otherwise go on drawing a caret.
    if (Text* old = textComponent_.get()) old->setCaret(-1);
    textComponent_ = text;
    UpdateDisplay();
}

void InputField::setPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateDisplay();
}

void InputField::Replace(std::string text, bool notify) {
    if (characterLimit_ > 0 && CodePoints(text) > characterLimit_) text = Prefix(text, characterLimit_);
    const bool changed = text != text_;
    text_ = std::move(text);
    caret_ = static_cast<int>(text_.size());
    UpdateDisplay();
    if (changed && notify) onValueChanged.Invoke(*this, "onValueChanged", text_);
}

// The caller has already applied the character limit, and caret must be an offset into the new
// text.
void InputField::Edit(std::string text, int caret) {
    const bool changed = text != text_;
    text_ = std::move(text);
    caret_ = caret;
    UpdateDisplay();
    if (changed) onValueChanged.Invoke(*this, "onValueChanged", text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    caret_ = static_cast<int>(text_.size());
    Engine::current().service<UI>().SetFocus(this);
    UpdateDisplay();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    UI& ui = Engine::current().service<UI>();
    // The focus may already belong to another control, which must keep it.
    if (ui.focus() == this) ui.SetFocus(nullptr);
    UpdateDisplay();
    onEndEdit.Invoke(*this, "onEndEdit", text_);
}

void InputField::OnPointerClick(const PointerEvent&) {
    ActivateInputField();
}

void InputField::OnFocusLost() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    // Ends the edit while the base class still has the control registered.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnTextInput(const TextInputEvent& e) {
    using Kind = TextInputEvent::Kind;
    const int size = static_cast<int>(text_.size());
    switch (e.kind) {
        case Kind::Text: {
            std::string typed = WithoutControls(e.text);
            // With a limit of 5 and "abcd" present there is room for one, so typing "xy" inserts
            // "x". Text already over the limit leaves room for none.
            if (characterLimit_ > 0) typed = Prefix(typed, std::max(0, characterLimit_ - CodePoints(text_)));
            if (typed.empty()) return;
            std::string t = text_;
            t.insert(static_cast<size_t>(caret_), typed);
            Edit(std::move(t), caret_ + static_cast<int>(typed.size()));
            return;
        }
        case Kind::Backspace:
            if (caret_ > 0) {
                // Removes a whole code point: in "aé" with the caret at 3, from is 1 and both
                // bytes go.
                const int from = Previous(text_, caret_);
                Edit(text_.substr(0, static_cast<size_t>(from)) + text_.substr(static_cast<size_t>(caret_)),
                     from);
            }
            return;
        case Kind::Delete:
            if (caret_ < size)
                Edit(text_.substr(0, static_cast<size_t>(caret_)) +
                         text_.substr(static_cast<size_t>(Next(text_, caret_))),
                     caret_);
            return;
        case Kind::Left:
            if (caret_ > 0) caret_ = Previous(text_, caret_);
            break;
        case Kind::Right:
            if (caret_ < size) caret_ = Next(text_, caret_);
            break;
        case Kind::Home:
            caret_ = 0;
            break;
        case Kind::End:
            caret_ = size;
            break;
        case Kind::Submit:
            DeactivateInputField();
            return;
    }
    // Only caret moves get here; the other cases refresh through Edit or DeactivateInputField, or
    // change nothing.
    UpdateDisplay();
}

void InputField::UpdateDisplay() {
    if (Text* t = textComponent_.get()) {
        t->setText(text_);
        t->setCaret(focused_ ? caret_ : -1);
    }
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

}  // namespace engine::ui
