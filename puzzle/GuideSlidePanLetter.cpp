/*
 * Teaches one word at a time by raising the canvases of its letters, cells and preview above a
 * dark mask and running a finger along the letters. Begin lifts the parts, records the finger's
 * path, then calls OnPress and OnRelease itself to start the show. After that Update polls the
 * pointer: a press clears finger and line, a release brings them back, and a timer repeats the
 * pass. A found word during the tutorial stops the overlay, and half a second later
 * GuideCrossModeController is asked for the next one.
 */
#include "puzzle/GuideSlidePanLetter.h"

#include <algorithm>
#include <cctype>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/Timer.h"
#include "core/Palette.h"
#include "core/TextStyle.h"
#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineSegment.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "puzzle/GuideCrossModeController.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineDrawer.h"
#include "puzzle/LineTool.h"
#include "puzzle/Pan.h"
#include "puzzle/PanLetter.h"
#include "puzzle/TextTipPreview.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

namespace {
// One line of tip text that shrinks to fit its bubble.
constexpr TextStyle kTipStyle{.size = 54, .outline = Palette::TutorialTipOutline, .outlineWidth = 2, .wrap = false,
                              .bestFit = true, .minSize = 28};

// Sorting orders inside the UpUI layer, where a part shows over the mask only with a number above
// 5. The lines at 11 cross the wheel at 9 but pass under its letters at 12.
constexpr int kPreviewOrder = 10;
constexpr int kCellOrder = 10;
constexpr int kWheelOrder = 9;
constexpr int kSwipeLineOrder = 11;
constexpr int kLetterOrder = 12;
constexpr int kFingerOrder = 13;
constexpr int kMaskOrder = 5;
constexpr int kLetterRestOrder = 2;
constexpr int kSwipeLineRestOrder = 1;

void SetOrder(GameObject* go, SortingLayer layer, int order) {
    if (!go) return;
    Canvas* canvas = go->GetComponent<Canvas>();
    if (!canvas) canvas = go->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayer = layer;
    canvas->sortingOrder = order;
}

// Drops only the override and leaves the Canvas in place, so the next SetOrder reuses the
// component.
void ClearOrder(GameObject* go) {
    if (!go) return;
    if (Canvas* canvas = go->GetComponent<Canvas>()) canvas->overrideSorting = false;
}

GameObject* SwipeLine() {
    LineDrawer* drawer = LineDrawer::Instance();
    return drawer && drawer->m_LineTool ? &drawer->m_LineTool->gameObject() : nullptr;
}

void SetActive(GameObject* go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}

} // namespace

std::string GuideSlidePanLetter::TipText(int index, const std::string& answer) {
    const size_t n = TipMessge.size();
    // The double modulo keeps the subscript in range for a negative index too: with three
    // openings, 4 gives 1, and -1 gives (-1 + 3) % 3 = 2.
    const std::string& opening = TipMessge[static_cast<size_t>(((index % static_cast<int>(n)) + static_cast<int>(n))) % n];
    std::string upper = answer;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return opening + "<color=#F1DB13>" + upper + "</color>";
}

GameObject* GuideSlidePanLetter::BuildPrefab(GameObject* parent) {
    GameObject* root = GameObject::Create("GuideSlidePanLetter", parent);
    root->transform().Stretch();
    SetOrder(root, SortingLayer::UpUI, kMaskOrder);
    auto* guide = root->AddComponent<GuideSlidePanLetter>();

    GameObject* content = UiBuild::Fill("m_Content", root);
    // The mask takes the taps that miss the lifted parts; the swipe itself is polled, not hit-tested.
    auto* mask = UiBuild::Fill("m_Mask", content)->AddComponent<Image>();
    mask->color = Palette::TutorialMask;

    GameObject* lines = UiBuild::Fill("m_LineParent", content);
    SetOrder(lines, SortingLayer::UpUI, kSwipeLineOrder);

    Image* tip = UiBuild::Picture("m_TipPanel", content, "Textures/tutorial/tip_bubble", {0, -110}, {820, 150});
    tip->type = Image::Type::Sliced;
    tip->raycastTarget = false;
    // Tinted dark so the white opening and the yellow word both read.
    tip->color = Palette::TutorialBubble;
    SetOrder(&tip->gameObject(), SortingLayer::UpUI, kFingerOrder);
    Text* tipText = UiBuild::Label("m_TipText", &tip->gameObject(), "", {0, 4}, {760, 120}, kTipStyle);

    Image* finger = UiBuild::Picture("m_Finger", content, "Textures/tutorial/finger", {0, 0}, {160, 180});
    finger->raycastTarget = false;
    // The fingertip, not the picture's centre, follows the letters.
    finger->transform().pivot = {78.f / 160.f, 1.f - 14.f / 180.f};
    SetOrder(&finger->gameObject(), SortingLayer::UpUI, kFingerOrder);
    finger->gameObject().SetActive(false);

    guide->m_Content = content;
    guide->m_Mask = &mask->gameObject();
    guide->m_LineParent = lines;
    guide->m_TipPanel = &tip->gameObject();
    guide->m_TipText = tipText;
    guide->m_Finger = &finger->gameObject();
    // Only the content is switched off. The root and its component stay active, and Update takes
    // the content's state as the sign that a word is being taught.
    content->SetActive(false);
    return root;
}

void GuideSlidePanLetter::RegisterPrefab() {
    if (!Prefabs::Has(kPrefabPath)) Prefabs::Register(kPrefabPath, BuildPrefab);
}

void GuideSlidePanLetter::Awake() {
    EventManager::Instance().RegisterEvent(EventName::GAME_FIND_LETTER_LINEWORD_DATASHOW,
                                           EventDelegateCallback(this, &GuideSlidePanLetter::OnWordFound));
    m_Subscribed = true;
}

void GuideSlidePanLetter::OnDestroy() {
    Stop();
    if (m_Subscribed && EventManager::CheckInstance())
        EventManager::Instance().RemoveEvent(EventName::GAME_FIND_LETTER_LINEWORD_DATASHOW,
                                             EventDelegateCallback(this, &GuideSlidePanLetter::OnWordFound));
    m_Subscribed = false;
}

void GuideSlidePanLetter::Update() {
    if (!m_Content || !m_Content->activeSelf()) return;
    if (Input::GetMouseButtonDown(0)) OnPress();
    if (Input::GetMouseButtonUp(0)) OnRelease();
}

void GuideSlidePanLetter::Begin(const std::string& Answer, const std::vector<LetterCell*>& LetterCellList,
                                const std::vector<PanLetter*>& PanLetterList, TextTipPreview* TipPreview) {
    // Puts the previous word's parts back while the lists still name them; after the clears below
    // they could no longer be found and would stay above the mask.
    Unlift();
    m_TipPreview = TipPreview;
    m_LetterCells.clear();
    m_PanLetters.clear();
    m_FingerPath.clear();
    if (TipPreview) SetOrder(&TipPreview->gameObject(), SortingLayer::UpUI, kPreviewOrder);
    for (LetterCell* cell : LetterCellList) {
        if (!cell) continue;
        SetOrder(&cell->gameObject(), SortingLayer::UpUI, kCellOrder);
        m_LetterCells.emplace_back(cell);
    }
    WordRegionBase* board = WordRegionBase::Instance();
    Pan* pan = board ? board->GetPan() : nullptr;
    if (pan) SetOrder(&pan->gameObject(), SortingLayer::UpUI, kWheelOrder);
    for (PanLetter* letter : PanLetterList) {
        if (!letter) continue;
        SetOrder(&letter->gameObject(), SortingLayer::UpUI, kLetterOrder);
        m_PanLetters.emplace_back(letter);
        // Adds a point only for a letter that was lifted, so the path and m_PanLetters match index
        // by index. Without a wheel the letter's own position serves, with z set to 0.
        m_FingerPath.push_back(pan ? pan->GetLetterWorldPositon(letter) : Vec3{letter->transform().position().x, letter->transform().position().y, 0});
    }
    m_Lifted = true;

    SetActive(m_Content.Get(), true);
    SetActive(m_Mask.Get(), true);
    if (m_TipText) m_TipText->SetText(TipText(Index, Answer));

    // Taken before Index goes up, so the tip and OnRelease work from the same number: 0 for the
    // first word, whose finger starts at once, and 1 for the second, whose finger waits 0.5 s.
    m_WordNumber = Index;
    OnPress();
    OnRelease();
    ++Index;
    SetOrder(SwipeLine(), SortingLayer::UpUI, kSwipeLineOrder);
}

void GuideSlidePanLetter::Stop() {
    if (Timer* t = m_Timer.Get()) GameObject::Destroy(t);
    // Emptying the reference makes the next OnRelease build a new timer instead of resuming the
    // destroyed one.
    m_Timer.Reset();
    // The pending next word is left alone: it may be what is ending the tutorial right now.
    m_DelayMove.Stop();
    StopFinger();
    if (GameObject* line = SwipeLine()) SetOrder(line, SortingLayer::UI, kSwipeLineRestOrder);
    SetActive(m_Content.Get(), false);
    SetActive(m_Mask.Get(), false);
    HideGuideLine();
    SetActive(m_Finger.Get(), false);
    Unlift();
}

void GuideSlidePanLetter::Unlift() {
    if (!m_Lifted) return;
    m_Lifted = false;
    if (TextTipPreview* preview = m_TipPreview.Get()) ClearOrder(&preview->gameObject());
    // Letters go back to a fixed order in the UI layer instead of losing their override, which
    // keeps them at 2, above the swipe line's rest order of 1. The preview, wheel and cells just
    // drop theirs.
    for (auto& letter : m_PanLetters)
        if (letter) SetOrder(&letter->gameObject(), SortingLayer::UI, kLetterRestOrder);
    if (WordRegionBase* board = WordRegionBase::Instance())
        if (Pan* pan = board->GetPan()) ClearOrder(&pan->gameObject());
    for (auto& cell : m_LetterCells)
        if (cell) ClearOrder(&cell->gameObject());
}

void GuideSlidePanLetter::OnPress() {
    // Paused, not destroyed, so no repeat pass starts while the pointer is held; OnRelease resumes
    // the same timer.
    if (Timer* t = m_Timer.Get()) t->Pause();
    m_DelayMove.Stop();
    HideGuideLine();
    StopFinger();
}

void GuideSlidePanLetter::OnRelease() {
    m_DelayMove.Stop();
    if (m_WordNumber == 0) MoveFinger();
    else m_DelayMove = StartRoutine(DelayedMove(kReleaseDelay));
    if (!m_Timer) {
        m_Timer = gameObject().AddComponent<Timer>();
        // The callback tests this reference before use instead of holding a bare this, so a tick
        // after the component is gone does nothing.
        Ref<GuideSlidePanLetter> self = this;
        m_Timer->SetTimer(
            kRepeatSeconds,
            [self] {
                if (GuideSlidePanLetter* g = self.Get()) g->MoveFinger();
            },
            false, -1);
    }
    // Resume lifts the pause set by OnPress, and Restart counts the full 2.8 s from this release,
    // so a repeat doesn't cut in early on the pass begun here.
    m_Timer->Resume();
    m_Timer->Restart();
    ShowGuideLine();
}

Routine GuideSlidePanLetter::DelayedMove(float seconds) {
    co_await Seconds{seconds};
    MoveFinger();
}

void GuideSlidePanLetter::StopFinger() {
    if (m_FingerSeq) m_FingerSeq->Kill();
    m_FingerSeq.reset();
    SetActive(m_Finger.Get(), false);
}

void GuideSlidePanLetter::MoveFinger() {
    GameObject* finger = m_Finger.Get();
    if (!finger || m_FingerPath.empty()) return;
    // The timer or a release may call this while a pass is running; without the kill two sequences
    // would pull the finger at once.
    if (m_FingerSeq) m_FingerSeq->Kill();
    RectTransform& rt = finger->transform();
    rt.SetPosition(m_FingerPath.front().xy());
    SetActive(finger, true);

    // Constant speed: each stretch takes its share of the whole pass by length.
    const float total = static_cast<float>(m_FingerPath.size()) * kFingerSecondsPerLetter;
    // Three letters with stretches of 100 and 300 units: the pass takes 3 * 0.4 = 1.2 s, and the
    // stretches get 100 / 400 and 300 / 400 of it, so 0.3 s and 0.9 s.
    float length = 0;
    for (size_t k = 1; k < m_FingerPath.size(); ++k) length += (m_FingerPath[k].xy() - m_FingerPath[k - 1].xy()).Length();
    const size_t stretches = m_FingerPath.size() > 1 ? m_FingerPath.size() - 1 : 1;
    SequencePtr seq = Tweens::Sequence();
    for (size_t k = 1; k < m_FingerPath.size(); ++k) {
        const float d = (m_FingerPath[k].xy() - m_FingerPath[k - 1].xy()).Length();
        // Letters at one and the same point give a length near zero; equal shares then avoid
        // dividing by it.
        const float share = length > 1e-5f ? d / length : 1.f / static_cast<float>(stretches);
        seq->Append(DoMove(rt, m_FingerPath[k].xy(), total * share)->SetEase(Ease::Linear));
    }
    seq->AppendInterval(0.2f);
    Ref<GameObject> handle(finger);
    seq->AppendCallback([handle] {
        if (handle) handle->SetActive(false);
    });
    seq->SetLink(finger->Life());
    m_FingerSeq = seq;
}

void GuideSlidePanLetter::ShowGuideLine() {
    GameObject* parent = m_LineParent ? m_LineParent.Get() : m_Content.Get();
    if (!parent) return;
    for (size_t k = 0; k + 1 < m_FingerPath.size(); ++k) {
        if (k >= m_Lines.size()) m_Lines.emplace_back(nullptr);
        if (!m_Lines[k]) {
            GameObject* go = GameObject::Create("line" + std::to_string(k), parent);
            go->transform().Stretch();
            // A soft dark edge keeps the white line visible on the light wheel.
            GameObject* edgeGo = GameObject::Create("Edge", go);
            edgeGo->transform().Stretch();
            auto* edge = edgeGo->AddComponent<LineSegment>();
            edge->worldSpace = true;
            edge->roundCaps = true;
            edge->width = 38;
            edge->color = Palette::TutorialLineEdge;
            GameObject* coreGo = GameObject::Create("Core", go);
            coreGo->transform().Stretch();
            auto* seg = coreGo->AddComponent<LineSegment>();
            seg->worldSpace = true;
            seg->roundCaps = true;
            seg->width = 26;
            seg->color = Palette::White;
            // The slot keeps the core only; the edge is reached through their shared parent, which
            // is also the object switched on and off.
            m_Lines[k] = seg;
        }
        LineSegment* seg = m_Lines[k].Get();
        GameObject* line = seg->gameObject().parent();
        for (const auto& part : line->children())
            if (auto* piece = part->GetComponent<LineSegment>()) piece->SetPoints(m_FingerPath[k].xy(), m_FingerPath[k + 1].xy());
        SetActive(line, true);
    }
    // Hides lines left from a longer word: after five letters (four lines), a three-letter word
    // uses slots 0 and 1, and 2 and 3 are hidden. An empty path starts at 0, since size() - 1
    // would wrap round.
    for (size_t k = m_FingerPath.empty() ? 0 : m_FingerPath.size() - 1; k < m_Lines.size(); ++k)
        if (m_Lines[k]) SetActive(m_Lines[k]->gameObject().parent(), false);
}

void GuideSlidePanLetter::HideGuideLine() {
    for (auto& seg : m_Lines)
        if (seg) SetActive(seg->gameObject().parent(), false);
}

bool GuideSlidePanLetter::FingerVisible() const { return m_Finger && m_Finger->activeSelf(); }

int GuideSlidePanLetter::VisibleLineCount() const {
    int n = 0;
    for (auto& seg : m_Lines)
        if (seg && seg->gameObject().parent()->activeSelf()) ++n;
    return n;
}

// Reacts only on the teaching level, outside a replay and while the tutorial runs; other finds
// leave the overlay alone. The lifted parts go back at once, before the wait for the next word.
void GuideSlidePanLetter::OnWordFound(const EventInfo&) {
    WordRegionBase* board = WordRegionBase::Instance();
    GuideCrossModeController* guide = GuideCrossModeController::Instance();
    if (!board || board->GetGameLevel() != GuideCrossModeController::SlideWordGuideLevel || board->IsPlayOldLevel ||
        !guide || !guide->IsRunning())
        return;
    Stop();
    m_NextWord = StartRoutine(NextWordLater());
}

Routine GuideSlidePanLetter::NextWordLater() {
    co_await Seconds{0.5f};
    // The controller is looked up after the wait, not before, since the scene may have lost it in
    // those 0.5 s.
    if (GuideCrossModeController* guide = GuideCrossModeController::Instance()) guide->ParaGuide();
}
