/*
 * Shows one letter on a coloured tile and flies it along a curve to its target. SetBoard comes
 * first, because SetText takes the tile's colour from the board's scenery; FlyLetterAni then moves
 * and scales the tile, reports the landing through its callback and removes the object shortly
 * afterwards.
 */
#include "puzzle/FlyLetter.h"

#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "puzzle/LineWord.h"
#include "puzzle/PuzzleColors.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

void FlyLetter::SetText(char16_t letter) {
    char ch = static_cast<char>(letter);
    // Only a to z are changed: 'q' (113) becomes 113 - 97 + 65 = 81, 'Q'.
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (m_Text) m_Text->SetText(std::string(1, ch));
    WordRegionBase* board = m_board.Get();
    if (m_Bg) m_Bg->color = PuzzleColors::BgColor(board ? board->CurGameScenery().bgColor : std::string());
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) canvas = gameObject().AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayer = SortingLayer::UI;
    canvas->sortingOrder = 2;
}

void FlyLetter::FlyLetterAni(const std::vector<Vec3>& path, float flyTime, Vec3 endScale, LineWord* lineWord,
                             int index, std::function<void(LineWord*, int)> onComplete) {
    // Held as a Ref because the word may be destroyed during the flight; onComplete then receives
    // null and has to cope with it.
    Ref<LineWord> word(lineWord);
    FlyLetterAni(path, flyTime, endScale, [word, index, onComplete] {
        if (onComplete) onComplete(word.Get(), index);
    });
}

void FlyLetter::FlyLetterAni(const std::vector<Vec3>& path, float flyTime, Vec3 endScale,
                             std::function<void()> onComplete) {
    RectTransform& rt = transform();
    auto get = [&rt] {
        Vec2 p = rt.position();
        return Vec3{p.x, p.y, 90};
    };
    auto set = [&rt](Vec3 p) { rt.SetPosition(p.xy()); };
    // The scale change starts 0.12 s into the flight and fills the rest in two equal halves. With
    // flyTime 0.5 each half takes 0.19 s: up to 1.3 times endScale at 0.31 s, back to endScale at
    // 0.5 s, just as the path ends. At 0.12 s or less there is no scaling, and endScale is not
    // applied.
    const float grow = (flyTime - 0.12f) / 2;
    m_Sequence = Tweens::Sequence();
    m_Sequence->Append(Tweens::PathTo(get, set, path, flyTime, PathType::CubicBezier, 10)->SetEase(Ease::InOutQuad));
    if (grow > 0) {
        m_Sequence->Insert(0.12f, DoScale(rt, Vec3{endScale.x * 1.3f, endScale.y * 1.3f, 1}, grow));
        m_Sequence->Insert(0.12f + grow, DoScale(rt, Vec3{endScale.x, endScale.y, 1}, grow));
    }
    Ref<FlyLetter> self(this);
    // The landing is reported before the letter is touched again, as the callback may destroy it.
    // The picture and text vanish at once; the empty object follows 0.3 s later.
    m_Sequence->OnComplete([self, onComplete] {
        if (onComplete) onComplete();
        if (!self) return;
        if (self->m_Text) self->m_Text->gameObject().SetActive(false);
        if (self->m_Bg) self->m_Bg->gameObject().SetActive(false);
        GameObject* go = &self->gameObject();
        Ref<GameObject> handle(go);
        Tweens::Delay(0.3f, [handle] {
            if (handle) GameObject::Destroy(handle.Get());
        })->SetLink(go->Life());
    });
    m_Sequence->SetLink(gameObject().Life());
}

GameObject* FlyLetter::BuildPrefab(GameObject* parent, float size) {
    GameObject* root = UiBuild::Node("FlyLetter", parent, {0, 0}, {size, size});
    auto* fly = root->AddComponent<FlyLetter>();
    auto* bg = UiBuild::Picture("m_Bg", root, "Textures/board/letter_select_tint", {0, 0}, {size, size});
    bg->raycastTarget = false;
    fly->m_Bg = bg;
    auto* text = UiBuild::Label("m_Text", root, "", {0, 2}, {size, size}, size * 0.72f, Color::White());
    text->wrap = false;
    fly->m_Text = text;
    return root;
}

void FlyLetter::SetBoard(WordRegionBase* board) { m_board = board; }
