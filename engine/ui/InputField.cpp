/*
 * Runs a one-line text entry with a blinking caret. Each frame while focused, Update gathers typed
 * text, filters it through Accept and hands the result to Apply, the one place that stores the
 * text and reports changes; SetText takes the same path. Refresh then copies the stored text to
 * the label, toggles the placeholder and lines up the caret. The caret is a child of the label,
 * created on demand, and reads its visibility and colour back from the field.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

/// Splits UTF-8 into code point byte runs (invalid bytes count as one each).
std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation byte
        // matches no pattern and counts as one.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the string is taken byte by byte, so the pieces still
        // add up to the whole input.
        if (i + len > s.size()) len = 1;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

bool IsDescendant(const GameObject* o, const GameObject* ancestor) {
    // The object itself counts as its own descendant, and a null object gives false.
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

Rect InputCaret::CaretRect() const {
    InputField* f = field.Get();
    Text* text = f ? f->textComponent.Get() : nullptr;
    if (!text) return {};
    Rect r = text->transform().rect();
    float h = text->fontSize;
    float w = f->caretWidth;
    const auto& chars = text->Characters();
    if (!chars.empty()) {
        const Text::CharInfo& last = chars.back();
        // The caret starts at the right edge of the last character and is centred on its height,
        // but is as tall as the font size.
        float x = last.rect.x + last.rect.w;
        float cy = last.rect.y + last.rect.h * 0.5f;
        return {x, cy - h * 0.5f, w, h};
    }
    // No text yet: where the first letter would go under the label's alignment.
    int a = static_cast<int>(text->alignment);
    // The alignment value splits into column and row: 4 gives column 1 and row 1, the centre. Row
    // 0 is the top, where y is largest.
    int col = a % 3, row = a / 3;
    float x = col == 0 ? r.x : col == 1 ? r.x + r.w * 0.5f - w * 0.5f : r.x + r.w - w;
    float y = row == 0 ? r.y + r.h - h : row == 1 ? r.y + (r.h - h) * 0.5f : r.y;
    return {x, y, w, h};
}

void InputCaret::Draw(DrawContext& ctx) {
    InputField* f = field.Get();
    if (!f || !f->caretVisible()) return;
    Rect r = CaretRect();
    Color c = f->caretColor;
    // The hue comes from the field; only the alpha of the caret's own colour and tint plays a
    // part.
    c.a *= drawColor().a;
    ctx.Rectangle(nullptr, r, {0, 0, 1, 1}, c);
}

void InputField::Start() {
    if (Text* t = textComponent.Get()) t->richText = false;
    EnsureCaret();
    Refresh();
}

void InputField::EnsureCaret() {
    Text* text = textComponent.Get();
    // Safe to repeat: both Start and activation call it, so a label assigned after Start still
    // gets its caret, and just one.
    if (!text || m_caret) return;
    GameObject* obj = GameObject::Create("Caret", &text->gameObject());
    auto* caret = obj->AddComponent<InputCaret>();
    caret->field = this;
    m_caret = caret;
}

// An empty base makes this a replacement that obeys the same filter and limit as typing.
void InputField::SetText(const std::string& text) { Apply(Accept("", text), true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Apply(Accept("", text), false); }

std::string InputField::Accept(std::string base, const std::string& typed) const {
    size_t count = CodePoints(base).size();
    for (const std::string& cp : CodePoints(typed)) {
        // The limit counts accepted code points, not bytes, so rejected characters use none of it.
        // A base already at the limit comes back unchanged.
        if (characterLimit > 0 && static_cast<int>(count) >= characterLimit) break;
        if (cp == "\n" || cp == "\r") continue;
        if (contentType == ContentType::IntegerNumber) {
            char c = cp[0];
            bool digit = cp.size() == 1 && c >= '0' && c <= '9';
            // A minus is taken only as the very first character: "-1-2a" becomes "-12".
            bool sign = cp.size() == 1 && c == '-' && base.empty();
            if (!digit && !sign) continue;
        }
        base += cp;
        ++count;
    }
    return base;
}

void InputField::Apply(std::string text, bool notify) {
    if (text == m_text) {
        Refresh();
        return;
    }
    // The text is stored and shown before the signal fires, so listeners that read text() see the
    // new value.
    m_text = std::move(text);
    Refresh();
    if (notify) onValueChanged.Invoke(m_text);
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get(); t && t->text() != m_text) t->SetText(m_text);
    if (Text* p = placeholder.Get()) p->SetEnabled(m_text.empty());
    if (InputCaret* c = m_caret.Get()) {
        // Stretched with the text's pivot, the caret shares the text's rectangle space.
        RectTransform& ct = c->transform();
        ct.anchorMin = {0, 0};
        ct.anchorMax = {1, 1};
        ct.sizeDelta = {0, 0};
        ct.anchoredPosition = {0, 0};
        if (Text* t = textComponent.Get()) ct.pivot = t->transform().pivot;
    }
}

void InputField::ActivateInputField() {
    // A second click while focused stops here and does not restart the blink.
    if (m_focused || !interactable || !isActiveAndEnabled()) return;
    m_focused = true;
    m_blinkStart = Time::unscaledTime();
    EnsureCaret();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the signal, so a listener that calls this again returns at once and the edit
    // ends with a single onEndEdit.
    m_focused = false;
    onEndEdit.Invoke(m_text);
}

bool InputField::caretVisible() const {
    if (!m_focused) return false;
    if (caretBlinkRate <= 0) return true;
    // A rate of 0.85 gives a period of about 1.18 seconds, lit for the first half. Counting from
    // m_blinkStart means a new edit begins with the caret lit.
    double period = 1.0 / caretBlinkRate;
    double phase = std::fmod(Time::unscaledTime() - m_blinkStart, period);
    return phase < period * 0.5;
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!interactable || !UiSystem::GroupsAllowInteraction(gameObject())) return;
    ActivateInputField();
}

// Disabling a focused field ends its edit, so onEndEdit fires here too.
void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Update() {
    if (!m_focused) return;
    Refresh();
    if (!interactable) {
        DeactivateInputField();
        return;
    }
    // A press anywhere else ends the edit.
    if (Input::GetMouseButtonDown(0)) {
        GameObject* hit = UiSystem::Get().HitTest(Input::pointerPosition());
        // Hits on children such as the label keep the focus. A press outside ends the edit before
        // typed text is read, so text arriving in that same frame is not added.
        if (!IsDescendant(hit, &gameObject())) {
            DeactivateInputField();
            return;
        }
    }
    std::string next = m_text;
    const std::string& typed = Input::inputString();
    if (!typed.empty()) next = Accept(next, typed);
    // Runs after the typed text was appended, so it can remove a character from this same frame. A
    // whole code point goes, for example both bytes of an accented letter.
    if (Input::GetKeyDown(KeyCode::Backspace) && !next.empty()) {
        auto cps = CodePoints(next);
        next.resize(next.size() - cps.back().size());
    }
    if (next != m_text) {
        m_blinkStart = Time::unscaledTime();  // the caret stays lit while typing
        Apply(next, true);
    }
    // Comes last so that text typed in the same frame is part of what onEndEdit reports.
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

} // namespace eng
