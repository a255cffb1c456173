/*
 * Checks an InputField from the user's side: pointer taps, typed text and keys go through the
 * input queue, and the tests read back the text, the focus, the placeholder and the caret. The
 * fixture wires a field to a text and a placeholder and records the strings its two callbacks
 * deliver. Focus comes first, by a tap or by ActivateInputField, because the field ignores typing
 * without it.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {

class InputFieldTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = Root("Field");
        root->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {600, 100});
        root->AddComponent<Image>();
        field = root->AddComponent<InputField>();
        GameObject* t = GameObject::Create("Text", root);
        t->transform().Stretch(10, 0, 10, 0);
        text = t->AddComponent<Text>();
        text->alignment = TextAnchor::MiddleLeft;
        GameObject* p = GameObject::Create("Placeholder", root);
        p->transform().Stretch(10, 0, 10, 0);
        placeholder = p->AddComponent<Text>();
        placeholder->SetText("Enter a name");
        field->textComponent = text;
        field->placeholder = placeholder;
        field->onValueChanged.AddListener([this](const std::string& s) { values.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        Frames(1);
    }
    /// Types `s` and presses the given keys in one frame.
    static void Type(const std::string& s, std::vector<KeyCode> keys = {}) {
        // Text and keys reach the field in the same frame, with the text taking effect first:
        // Type("abc", {Return}) enters abc and then ends the edit.
        Input::QueueText(s);
        for (KeyCode k : keys) Input::QueueKey(k);
        Frames(1);
    }
    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> values, ended;
};

}  // namespace

TEST_F(InputFieldTest, TypingNeedsFocusFromAClick) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(field->isFocused());

    Tap({0, 0});
    ASSERT_TRUE(field->isFocused());
    Type("hé");
    Type("llo");
    EXPECT_EQ(field->text(), "héllo");
    EXPECT_EQ(text->text(), "héllo");
    // The change callback runs once for a frame's input, not once per character, and the text
    // typed before the focus has left no entry.
    EXPECT_EQ(values, (std::vector<std::string>{"hé", "héllo"}));
    EXPECT_FALSE(placeholder->enabled());

    Type("", {KeyCode::Backspace});
    Type("", {KeyCode::Backspace});
    Type("", {KeyCode::Backspace});
    Type("", {KeyCode::Backspace});
    EXPECT_EQ(field->text(), "h") << "backspace removes a whole character, not a byte";
    Type("", {KeyCode::Backspace});
    // One backspace more than there are characters: on an empty field it does nothing.
    Type("", {KeyCode::Backspace});
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, ReturnOrAClickElsewhereEndsTheEdit) {
    Tap({0, 0});
    Type("abc", {KeyCode::Return});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    Type("d");
    EXPECT_EQ(field->text(), "abc");

    Tap({0, 0});
    ASSERT_TRUE(field->isFocused());
    // The field is 100 high around the centre, so y = 600 is well outside it.
    Tap({0, 600});
    EXPECT_FALSE(field->isFocused());
    // The second edit changed nothing, yet its end is reported too.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, CharacterLimitAndIntegerContent) {
    field->characterLimit = 4;
    field->ActivateInputField();
    Type("abcdef");
    EXPECT_EQ(field->text(), "abcd");
    // Room is counted against the text already there: after the backspace "abc" has one place
    // left, so only x fits.
    Type("", {KeyCode::Backspace});
    Type("xyz");
    EXPECT_EQ(field->text(), "abcx");

    field->SetText("");
    field->contentType = InputField::ContentType::IntegerNumber;
    // A limit of 0 means no limit; the result below has five characters.
    field->characterLimit = 0;
    // The minus is accepted only as the first character; the letter, the second minus and the
    // point are dropped one by one, and the digits around them are kept.
    Type("-1a2-3.4");
    EXPECT_EQ(field->text(), "-1234");
    // Text set from code passes through the same filter as typed text.
    field->SetText("7x8");
    EXPECT_EQ(field->text(), "78");
}

TEST_F(InputFieldTest, CaretBlinksAfterTheTextWhileFocused) {
    field->caretBlinkRate = 1;  // lit half a second, dark half a second
    Tap({0, 0});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(field->caretVisible());
    auto* caret = text->gameObject().GetComponentInChildren<InputCaret>();
    ASSERT_NE(caret, nullptr);
    Rect empty = caret->CaretRect();
    // Typing restarts the blink, so the frame counts below start from here.
    Type("WW");
    Rect after = caret->CaretRect();
    EXPECT_GT(after.x, empty.x + 20) << "the caret follows the text";
    EXPECT_FLOAT_EQ(after.w, field->caretWidth);
    EXPECT_NEAR(after.x, text->Characters().back().rect.x + text->Characters().back().rect.w, 1e-3);

    Frames(33);  // 0.55 s after the last keystroke
    EXPECT_FALSE(field->caretVisible());
    // 33 + 30 frames are 1.05 s, just into the second lit half.
    Frames(30);
    EXPECT_TRUE(field->caretVisible());
    field->DeactivateInputField();
    EXPECT_FALSE(field->caretVisible());
}
