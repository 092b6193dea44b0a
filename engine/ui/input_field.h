#pragma once
// A one-line text box. A click gives it the focus and starts an edit: typed text (TextInput) is
// inserted at the caret, the editing keys move the caret or delete, and the edit ends on Submit
// (Enter), on a press anywhere else, or when the field is disabled; onEndEdit then runs with the
// text. Line breaks and other control characters are not accepted. Headless, code sets the text.

#include <string>

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_event.h"

namespace engine::ui {

class InputField final : public Selectable {
  public:
    // Every change of text, typed or set from code (not from SetTextWithoutNotify).
    WidgetEvent<std::string> onValueChanged;
    WidgetEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string text) { Replace(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Replace(std::move(text), false); }
    // Longest text in characters (code points); 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);

    // The Text that shows the content, and a graphic shown only while the text is empty.
    Text* textComponent() const { return textComponent_.get(); }
    void setTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* placeholder);

    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }  // byte offset into text()
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEvent& e) override;
    void OnTextInput(const TextInputEvent& e) override;
    void OnFocusLost() override;
    void OnDisable() override;

  private:
    void Replace(std::string text, bool notify);
    void Edit(std::string text, int caret);
    void UpdateDisplay();

    std::string text_;
    int characterLimit_ = 0;
    int caret_ = 0;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

}  // namespace engine::ui
