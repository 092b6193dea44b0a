#pragma once
// A line or block of text in its rectangle. The renderer lays it out (see draw_list.h); this
// side keeps the content and how it should sit. Text is not a raycast target by default, so a
// label over the play area never takes the player's touches; a label on a button still lets the
// button be pressed, since presses go to the nearest control above whatever was hit.

#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

class Text final : public Graphic {
  public:
    Text() : Graphic(false) {}

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }  // reference units (pixels on a 1080-wide canvas)
    void setFontSize(float size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    // Wrap: break lines at the rectangle's width (else they run past it).
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    // Truncate: drop lines below the rectangle (else they run past it).
    bool truncate() const { return truncate_; }
    void setTruncate(bool on) { truncate_ = on; }
    bool bold() const { return bold_; }
    void setBold(bool on) { bold_ = on; }
    // Byte offset of a caret to draw, or -1; set by an input field while it is being edited.
    int caret() const { return caret_; }
    void setCaret(int byteOffset) { caret_ = byteOffset; }

    void Draw(DrawList& out, const Rect& rect, const Rect& clip, float alpha) const override;

  private:
    std::string text_;
    float fontSize_ = 40;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool truncate_ = false;
    bool bold_ = false;
    int caret_ = -1;
};

}  // namespace engine::ui
