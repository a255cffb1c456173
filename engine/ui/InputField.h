#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Text;
class InputField;

/// The blinking insertion mark of an InputField: a thin quad after the last character.
class InputCaret final : public Graphic {
public:
    InputCaret() { raycastTarget = false; }
    Ref<InputField> field;
    void Draw(DrawContext& ctx) override;
    /// The caret's quad in the text's rectangle space (empty when there is no text component).
    [[nodiscard]] Rect CaretRect() const;
};

/// A one-line text entry. Clicking focuses it; while focused it takes the text typed each frame
/// (Input::inputString), Backspace removes the last character and Return ends the edit.
/// Clicking elsewhere ends the edit too. The backend starts SDL text input while isFocused().
class InputField final : public Component, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    /// Shows the entered text (rich text is turned off on it).
    Ref<Text> textComponent;
    /// Shown while the text is empty.
    Ref<Text> placeholder;
    /// Most characters (code points) accepted; 0 for no limit.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool interactable = true;
    /// Caret blinks per second; 0 keeps it lit.
    float caretBlinkRate = 0.85f;
    float caretWidth = 4;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};

    /// After every change by typing or SetText.
    Signal<const std::string&> onValueChanged;
    /// When an edit ends (Return, a click elsewhere, or DeactivateInputField).
    Signal<const std::string&> onEndEdit;

    [[nodiscard]] const std::string& text() const { return m_text; }
    /// Replaces the text (validated and cut to the limit), firing onValueChanged when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    [[nodiscard]] bool isFocused() const { return m_focused; }
    /// Starts editing.
    void ActivateInputField();
    /// Ends editing and fires onEndEdit (when it was focused).
    void DeactivateInputField();
    /// Whether the caret is lit this frame.
    [[nodiscard]] bool caretVisible() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    /// Appends what is allowed of `typed` to `base` and returns the result.
    [[nodiscard]] std::string Accept(std::string base, const std::string& typed) const;
    void Apply(std::string text, bool notify);
    void Refresh();
    void EnsureCaret();

    std::string m_text;
    bool m_focused = false;
    double m_blinkStart = 0;
    Ref<InputCaret> m_caret;
};

} // namespace eng
