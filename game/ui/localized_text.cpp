/*
 * Keeps a label in step with the current language and fits its text to its box. Show stores a key
 * with its arguments, and Refresh formats them anew at each language change while the component is
 * enabled. Both entries and plain strings end in Write, which picks line breaks and a font size
 * with FittingSize before it touches the Text.
 */
#include "game/ui/localized_text.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/render/font.h"
#include "engine/ui/rect_transform.h"

namespace game {

void LocalizedText::Show(std::string key, Texts::Args args) {
    key_ = std::move(key);
    args_.clear();
    // The names are copied into strings the component owns, as later refreshes need them long
    // after this call.
    for (auto& [name, value] : args) args_.emplace_back(std::string(name), std::move(value));
    Refresh();
}

void LocalizedText::ShowPlain(std::string plain) {
    // An empty key makes Refresh return early, so a language change leaves the plain text alone.
    key_.clear();
    args_.clear();
    if (text) Write(std::move(plain));
}

void LocalizedText::OnEnable() {
    onChangeLanguage_ = EventsManager::OnChangeLanguage().Subscribe(*this, &LocalizedText::Refresh);
    // Events are missed while disabled, so the text is brought up to date here.
    Refresh();
}

void LocalizedText::OnDisable() {
    EventsManager::OnChangeLanguage().Unsubscribe(onChangeLanguage_);
}

void LocalizedText::Refresh() {
    if (!text || key_.empty()) return;
    Texts::Args args;
    for (const auto& [name, value] : args_) args.emplace_back(name, value);
    Write(Texts::Format(key_, args));
}

void LocalizedText::Write(std::string value) {
    // Taken once, at the first write. Reading it again later would take an already shrunk size for
    // the design size, and the label could never grow back.
    if (designSize_ <= 0) designSize_ = text->fontSize();
    const engine::Rect box = text->rectTransform().rect();
    float size = FittingSize(value, box, designSize_, text->bold());
    // Too big for its box: breaks at spaces, the best first, while each lets it stay larger. Of
    // breaks that give the same size, the one that halves its line most evenly, so that a short
    // word is not left alone on a line of its own.
    const auto unevenness = [](const std::string& v, size_t at) {
        // Measures only the line around `at`, between its neighbouring newlines. In "go to bed"
        // the space at 2 leaves 2 and 6 characters, unevenness 4; the one at 5 leaves 5 and 3,
        // unevenness 2, and wins a tie.
        const size_t from = v.rfind('\n', at);
        const size_t start = from == std::string::npos ? 0 : from + 1;
        const size_t end = std::min(v.find('\n', at), v.size());
        const auto left = static_cast<long>(at - start), right = static_cast<long>(end - at - 1);
        return std::labs(left - right);
    };
    constexpr float kSame = 1e-3f;
    // Each round turns one space into a newline and the loop ends when no break gains more than
    // kSame, so it runs at most once per space plus one.
    for (bool better = size < designSize_; better;) {
        float bestSize = size;
        size_t bestAt = std::string::npos;
        for (size_t at = value.find(' '); at != std::string::npos; at = value.find(' ', at + 1)) {
            std::string broken = value;
            broken[at] = '\n';
            const float brokenSize = FittingSize(broken, box, designSize_, text->bold());
            const bool larger = brokenSize > bestSize + kSame;
            const bool asLargeAndEvener = bestAt != std::string::npos && brokenSize >= bestSize - kSame &&
                                          unevenness(value, at) < unevenness(value, bestAt);
            if (larger || asLargeAndEvener) {
                // A tie may be slightly smaller than the best; max keeps a run of ties from
                // lowering the bar step by step.
                bestSize = std::max(bestSize, brokenSize);
                bestAt = at;
            }
        }
        better = bestAt != std::string::npos && bestSize > size + kSame;
        if (better) {
            value[bestAt] = '\n';
            size = bestSize;
        }
    }
    text->setFontSize(size);
    text->setText(std::move(value));
}

float FittingSize(std::string_view value, const engine::Rect& box, float size, bool bold) {
    const engine::Font& font = *(bold ? engine::Font::DefaultBold() : engine::Font::Default());
    const float width = font.Measure(value, size);
    if (width > box.width && width > 0) size *= box.width / width;
    // Heights count em boxes, as the labels were sized: one line of size s is s tall.
    const float lines = static_cast<float>(std::max(1, font.lineCount(value)));
    const float height = (lines - 1) * font.lineHeight(size) + size;
    if (height > box.height && height > 0) size *= box.height / height;
    return size;
}

LocalizedText& LocalizedText::Of(engine::ui::Text& text) {
    auto* localized = text.gameObject().GetComponent<LocalizedText>();
    if (!localized) {
        localized = &text.gameObject().AddComponent<LocalizedText>();
        localized->text = text;
    }
    return *localized;
}

engine::ui::Text& Localize(engine::ui::Text& text, std::string key) {
    LocalizedText::Of(text).Show(std::move(key));
    return text;
}

}  // namespace game
