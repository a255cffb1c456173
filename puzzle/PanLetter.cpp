/*
 * Draws one letter as a text over a tinted selection circle and slides it between slots.
 * BuildPrefab wires up the two children, SetText fills them and leaves the letter unselected, and
 * SetSelected and Move then change its look and place. No selection flag is kept: the active state
 * of the circle's object is the selection.
 */
#include "puzzle/PanLetter.h"

#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"

using namespace eng;

void PanLetter::SetText(char16_t letter, Vec2 localPosition, Color bgColor, bool secondTheme) {
    m_Letter = letter;
    m_localPosition = localPosition;
    m_secondTheme = secondTheme;
    transform().anchoredPosition = localPosition;
    char ch = static_cast<char>(letter);
    // Only a to z are raised, so 'q' is drawn as 'Q' while m_Letter keeps the letter as it was
    // passed.
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (m_Text) m_Text->SetText(std::string(1, ch));
    if (m_SelectBg) m_SelectBg->color = bgColor;
    // Has to follow the m_secondTheme assignment, which decides the unselected text colour.
    SetSelected(false);
}

void PanLetter::SetSelected(bool selected) {
    if (m_SelectBg && m_SelectBg->gameObject().activeSelf() != selected) m_SelectBg->gameObject().SetActive(selected);
    if (m_Text) m_Text->color = selected ? Color::White() : m_secondTheme ? SecondThemeTextColor : FirstThemeTextColor;
}

bool PanLetter::IsSelected() const { return m_SelectBg && m_SelectBg->gameObject().activeSelf(); }

void PanLetter::Move(Vec2 target) {
    // Two tweens would write the same position, so the running one ends first and the new arc
    // starts from wherever the letter is.
    if (m_MoveTween) m_MoveTween->Kill();
    m_localPosition = target;
    const Vec2 from = transform().anchoredPosition;
    // From (0, 100) to (100, 0) half is (-50, 50) and control is (100, 100); the partner going the
    // other way gets (0, 0).
    const Vec2 half = (from - target) / 2;
    // The half-difference turned a quarter clockwise: both letters of a swap bow out to opposite sides.
    const Vec2 control = (from + target) / 2 + Vec2{half.y, -half.x};
    m_MoveTween = DoLocalPath(transform(), {target, control, control}, 0.25f, PathType::CubicBezier);
    m_MoveTween->SetEase(Ease::InOutQuad);
}

GameObject* PanLetter::BuildPrefab(GameObject* parent) {
    GameObject* root = UiBuild::Node("PanLetter", parent, {0, 0}, {150, 150});
    auto* letter = root->AddComponent<PanLetter>();
    // Catches presses so that a touch on a letter is not also a tap on the wheel background behind it.
    root->AddComponent<Image>()->color = Color::Clear();
    auto* select = UiBuild::Picture("m_SelectBg", root, "Textures/board/letter_select_tint", {0, 0}, {150, 150});
    select->raycastTarget = false;
    letter->m_SelectBg = select;
    auto* text = UiBuild::Label("m_Text", root, "", {0, 4}, {150, 150}, 112, Color::Black());
    text->wrap = false;
    letter->m_Text = text;
    select->gameObject().SetActive(false);
    return root;
}
