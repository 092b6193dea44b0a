// Tests: engine/ui/input_field.cpp, engine/ui/text_input.cpp, engine/ui/desktop/sdl_text_input.cpp
#include "engine/ui/input_field.h"

#include <SDL.h>

#include <cstdio>

#include <string>
#include <vector>

#include "engine/ui/desktop/sdl_text_input.h"
#include "engine/ui/text_input.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using Kind = TextInputEvent::Kind;
// Drives a text field from focus to the end of its edit and records what it reports. The fixture
// builds a field with a label and a placeholder, and its listeners append to changes and ends,
// which the tests compare as a history. Text arrives either straight through the TextInput service
// or as SDL events passed to SdlTextInput::Translate, and Frame then brings it to the field. A
// field has to be tapped first, because input pushed while nobody is editing is dropped.
constexpr Vec2 kFieldAt{540, 960};

class InputFieldTest : public testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The field sits on the box itself, while its label and placeholder are children handed
        // over explicitly below.
        field = &Box("name", kFieldAt, {600, 100}).gameObject().AddComponent<InputField>();
        RectTransform& shown = CreateRect("text", field->rectTransform());
        shown.Stretch();
        label = &shown.gameObject().AddComponent<Text>();
        RectTransform& hint = CreateRect("placeholder", field->rectTransform());
        placeholder = &hint.gameObject().AddComponent<Text>();
        field->setTextComponent(label);
        field->setPlaceholder(placeholder);
        field->onValueChanged.AddListener([this](std::string t) { changes.push_back(std::move(t)); });
        field->onEndEdit.AddListener([this](std::string t) { ends.push_back(std::move(t)); });
    }
    // The engine outlives this fixture's vectors, and a field being torn down ends its edit.
    void TearDown() override {
        field->onValueChanged.RemoveAllListeners();
        field->onEndEdit.RemoveAllListeners();
        UiTest::TearDown();
    }
    // A press and a release at the same point, which is how these tests give the field its focus.
    void Tap(Vec2 at) {
        Step(0, at, TouchPhase::Began);
        Step(0, at, TouchPhase::Ended);
    }
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingEditsAtTheCaretAndSubmitEndsTheEdit) {
    TextInput& textInput = Engine::current().service<TextInput>();
    textInput.PushText("lost");  // nobody is editing yet
    Tap(kFieldAt);
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(textInput.wanted());
    EXPECT_TRUE(field->text().empty());

    // The batch is worked through in order: Bo, Bob with the line break dropped, back to Bo, then
    // Boé. Left puts the caret before the é, so x goes in there and the caret ends at 3. Each edit
    // reports its own change, while moving the caret reports none, which makes five entries.
    textInput.PushText("Bo");
    textInput.PushText("b\n");  // no line breaks in a one-line field
    textInput.PushKey(Kind::Backspace);
    textInput.PushText("\xC3\xA9");  // é, two bytes
    textInput.PushKey(Kind::Left);
    textInput.PushText("x");
    Frame();
    EXPECT_EQ(field->text(), "Box\xC3\xA9");
    EXPECT_EQ(field->caretPosition(), 3);
    EXPECT_EQ(label->text(), field->text());
    EXPECT_EQ(label->caret(), 3);
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"Bo", "Bob", "Bo", "Bo\xC3\xA9", "Box\xC3\xA9"}));

    // End moves the caret behind the é so that Backspace has a character to remove. Submit then
    // reports the final text once and gives up the focus, and a caret of -1 on the label means
    // that none is shown.
    textInput.PushKey(Kind::End);
    textInput.PushKey(Kind::Backspace);  // takes the whole é
    textInput.PushKey(Kind::Submit);
    Frame();
    EXPECT_EQ(field->text(), "Box");
    EXPECT_EQ(ends, std::vector<std::string>{"Box"});
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(textInput.wanted());
    EXPECT_EQ(label->caret(), -1);
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditAndCodeSetsTextWithoutEnding) {
    // Both calls change the text and the label, but setText alone reports a change.
    field->setText("Ann");
    field->SetTextWithoutNotify("Anna");
    EXPECT_EQ(changes, std::vector<std::string>{"Ann"});
    EXPECT_EQ(label->text(), "Anna");

    Tap(kFieldAt);
    // The press by itself ends the edit, with no release needed. Text pushed afterwards no longer
    // reaches the field.
    Step(1, {540, 200}, TouchPhase::Began);  // the game area
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Anna"});
    Engine::current().service<TextInput>().PushText("!");
    Frame();
    EXPECT_EQ(field->text(), "Anna");

    // The placeholder follows the text, so it comes back when code empties the field as well.
    field->setText("");
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->setCharacterLimit(3);
    Tap(kFieldAt);
    // Two é of two bytes each and an x make three characters in five bytes, and the rest is cut
    // off. Text set from code is held to the same limit.
    Engine::current().service<TextInput>().PushText("\xC3\xA9\xC3\xA9xyz");
    Frame();
    EXPECT_EQ(field->text(), "\xC3\xA9\xC3\xA9x");
    field->setText("abcdef");
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(InputFieldTest, DisablingTheFieldEndsTheEdit) {
    Tap(kFieldAt);
    // The edit ends inside this call, without a frame in between, and the service stops asking for
    // text.
    field->gameObject().SetActive(false);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FALSE(Engine::current().service<TextInput>().wanted());
}

// The event holds its text in a fixed array, so the copy is bounded by the array's size and keeps
// its terminator.
SDL_Event Typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    return e;
}

// Just the key code is filled in. The rest stays zero, which means no modifier keys are held.
SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

// The window's events, built by hand as its pump would deliver them.
TEST_F(InputFieldTest, TypingInTheWindowReachesTheFocusedField) {
    // The result tells whether the event was taken as text input, and it is false as long as no
    // field is being edited.
    EXPECT_FALSE(SdlTextInput::Translate(Typed("x")));  // nobody wants text yet
    Tap(kFieldAt);
    EXPECT_TRUE(SdlTextInput::Translate(Typed("Zo\xC3\xA9")));
    // Removes the é as one character, leaving Zo. Return then acts as the submit that ends the
    // edit.
    EXPECT_TRUE(SdlTextInput::Translate(Key(SDLK_BACKSPACE)));
    EXPECT_FALSE(SdlTextInput::Translate(Key(SDLK_a)));  // letters come as text, not keys
    EXPECT_TRUE(SdlTextInput::Translate(Key(SDLK_RETURN)));
    Frame();
    EXPECT_EQ(field->text(), "Zo");
    EXPECT_EQ(ends, std::vector<std::string>{"Zo"});
}

}  // namespace
}  // namespace engine::ui
