#pragma once
// A Text that shows a string-table entry and writes it again whenever the language changes, so a
// label, its size and its layout follow the player's choice at once. Numbers and names go in as
// {placeholder} values, which keep their own format in every language. A text
// wider or taller than its box is broken at a space when that lets it stay larger, and drawn
// smaller, down from the size the label was made at.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/rect.h"
#include "engine/ui/text.h"
#include "game/core/events_manager.h"
#include "game/ui/texts.h"

namespace game {

class LocalizedText : public engine::Component {
  public:
    // The Text written.
    engine::Ref<engine::ui::Text> text;

    // Shows the entry `key` with `args` from now on.
    void Show(std::string key, Texts::Args args = {});
    // Shows `plain` as it is (a countdown digit), until the next Show.
    void ShowPlain(std::string plain);
    const std::string& key() const { return key_; }
    // Writes a label from the tables again, fitted to its box as it is now (the box was resized).
    void Refit() { Refresh(); }
    // The LocalizedText of `text`'s object, added on first use.
    static LocalizedText& Of(engine::ui::Text& text);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Refresh();
    void Write(std::string value);
    float designSize_ = 0;  // the size the label was made at; a longer text shrinks below it
    std::string key_;
    std::vector<std::pair<std::string, std::string>> args_;
    EventsManager::ActionEvent onChangeLanguage_;
};

// The largest size up to `size` at which `value` fits `box` (reference units).
float FittingSize(std::string_view value, const engine::Rect& box, float size, bool bold);

// Makes `text` show the entry `key`.
engine::ui::Text& Localize(engine::ui::Text& text, std::string key);

}  // namespace game
