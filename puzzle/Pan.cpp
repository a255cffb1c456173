/*
 * Runs the letter wheel, from placing the letters to sending them off to the grid. Load turns the
 * letter string into slots on a circle, restores or creates the arrangement, and gives the slot
 * positions to the line drawer, whose selections come back as slot numbers. The shared key is
 * m_sequenceList: entry i is the slot of letter i, so code that gets slots has to translate
 * through it. Shuffling replaces and saves that list, then moves the letters. The two flight
 * routines run over several frames and re-check their object handles after each wait.
 */
#include "puzzle/Pan.h"

#include <algorithm>
#include <cmath>

#include "core/ParseNumber.h"
#include "core/PlayerPrefsUtil.h"
#include "core/UiBuild.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TweenShortcuts.h"
#include "puzzle/FlyLetter.h"
#include "puzzle/LineDrawer.h"
#include "puzzle/LineTool.h"
#include "puzzle/LineWord.h"
#include "puzzle/PanLetter.h"
#include "puzzle/PuzzleColors.h"
#include "data/AudioModule.h"
#include "core/services/AnalyticsManager.h"
#include "core/MessagePanel.h"
#include "puzzle/TextTipPreview.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

namespace {
// Changes ASCII letters only and ignores the locale; other bytes pass through untouched.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
} // namespace

void Pan::SlotMetrics(int n, float& radius_, float& scale_) {
    // Interpolates between 3 and 8 letters and clamps outside that range. 3 letters give radius
    // 215 and scale 1, 8 give 258 and 0.7, and 5 give t = 0.4, so 232.2 and 0.88: more letters
    // mean a wider circle with smaller glyphs.
    const float t = std::clamp((n - 3) / 5.f, 0.f, 1.f);
    radius_ = MinRadius + (MaxRadius - MinRadius) * t;
    scale_ = MaxScale + (MinScale - MaxScale) * t;
}

Vec2 Pan::SlotPosition(int k, int n, float radius_) {
    // Starts at 90 degrees and grows counter-clockwise: with n = 4, slot 1 lies at 180 degrees,
    // the point (-radius, 0). n must not be zero.
    const float deg = 90.f + k * 360.f / static_cast<float>(n);
    const float rad = deg * kPi / 180.f;
    return {radius_ * std::cos(rad), radius_ * std::sin(rad)};
}

// With n = 3, "2|0|1" is accepted, "0|0|1" fails as a repeat, and "0|1|" fails because its third
// piece is empty. `out` is written after the last check, so a rejected text leaves it unchanged.
bool Pan::ParseSequence(const std::string& text, int n, std::vector<int>& out) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        pieces.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    if (static_cast<int>(pieces.size()) != n) return false;
    std::vector<int> values;
    std::vector<bool> seen(static_cast<size_t>(n), false);
    for (const auto& piece : pieces) {
        if (piece.empty()) return false;
        const auto parsed = ParseNumber<int>(piece);
        if (!parsed) return false;
        const int v = *parsed;
        if (v < 0 || v >= n || seen[static_cast<size_t>(v)]) return false;
        seen[static_cast<size_t>(v)] = true;
        values.push_back(v);
    }
    out = std::move(values);
    return true;
}

bool Pan::SecondTheme() const {
    WordRegionBase* board = m_board.Get();
    return board && board->CurGameScenery().themeId != 0;
}

void Pan::Start() {
    // Prevents a second call from adding the click listeners again, which would make one click
    // shuffle twice.
    if (m_wired) return;
    m_wired = true;
    if (m_ShuffleBtn)
        m_ShuffleBtn->onClick.AddListener([this] {
            AudioModule::Instance().PlayAudioEffect("shuffle_letters");
            Shuffle();
        });
    if (m_BgBtn) m_BgBtn->onClick.AddListener([this] { ClickNoUseSafe(); });
    if (m_LineDrawer)
        m_LineDrawer->Init([this](const std::vector<int>& slots) { OnLetterSelected(slots); },
                           [this] { RefreshLetterMask(false); });
}

void Pan::Load(const std::string& letterString) {
    for (auto& letter : m_letterTexts)
        if (letter) GameObject::Destroy(&letter->gameObject());
    m_letterTexts.clear();
    m_letterLocalPositions.clear();
    m_letterPositions.clear();
    m_sequenceList.clear();
    ClickNoUseSafeNum = 0;
    // DoScale leaves a closed wheel at scale 0.3. The reset has to precede LocalToLayout below, or
    // the slot world positions would be computed for a shrunken wheel and miss the letters.
    transform().localScale = {1, 1, 1};
    if (gameObject().activeSelf()) gameObject().SetActive(false);

    if (m_TextPreview) m_TextPreview->Load();

    // The lower-cased string doubles as the storage key of the arrangement, so the same letters in
    // another case find the same saved order.
    m_letterString = Lower(letterString);
    m_letterNum = static_cast<int>(m_letterString.size());
    const int n = m_letterNum;
    SlotMetrics(n, radius, scale);
    const Affine toLayout = transform().LocalToLayout();
    for (int k = 0; k < n; ++k) {
        Vec2 local = SlotPosition(k, n, radius);
        m_letterLocalPositions.push_back({local.x, local.y, 0});
        Vec2 world = Screen::LayoutToWorld(toLayout.Apply(local));
        m_letterPositions.push_back({world.x, world.y, 90});
    }
    Vec2 centre = transform().position();
    if (m_LineDrawer) m_LineDrawer->SetLetterPositions(m_letterPositions, {centre.x, centre.y, 90});

    std::vector<int> stored;
    // A missing, damaged or wrong-length record falls back to a fresh arrangement, which
    // CreateNewSequence also saves. Either way the list then has n entries, as the letter loop
    // needs.
    if (ParseSequence(PlayerPrefsUtil::GetString(m_letterString, ""), n, stored)) m_sequenceList = stored;
    else CreateNewSequence(nullptr);

    WordRegionBase* board = m_board.Get();
    const Color bg = PuzzleColors::BgColor(board ? board->CurGameScenery().bgColor : std::string());
    const bool second = SecondTheme();
    GameObject* parent = m_LetterParent ? m_LetterParent.Get() : &gameObject();
    for (int i = 0; i < n; ++i) {
        GameObject* go = Prefabs::Instantiate(m_LetterPrefabPath, parent);
        PanLetter* letter = go ? go->GetComponent<PanLetter>() : nullptr;
        if (!letter) continue;
        go->transform().localScale = {scale, scale, 1};
        // The letter keeps its index i and takes its place from the slot: in "cat" with sequence
        // {2, 0, 1}, c goes to slot 2, a to slot 0 and t to slot 1.
        const int slot = m_sequenceList[static_cast<size_t>(i)];
        letter->SetText(static_cast<char16_t>(m_letterString[static_cast<size_t>(i)]),
                        m_letterLocalPositions[static_cast<size_t>(slot)].xy(), bg, second);
        m_letterTexts.emplace_back(letter);
    }
    if (m_TextPreview) m_TextPreview->SetLetterString(SlotLetters());
    if (m_BgImage) m_BgImage->SetSpritePath(second ? SecondThemeBgSprite : FirstThemeBgSprite);
}

// Inverts the letter-to-slot list: "cat" with {2, 0, 1} yields "ATC". Slots without a valid entry
// stay blank.
std::string Pan::SlotLetters() const {
    std::string slots(static_cast<size_t>(m_letterNum), ' ');
    for (int i = 0; i < m_letterNum && i < static_cast<int>(m_sequenceList.size()); ++i) {
        const int slot = m_sequenceList[static_cast<size_t>(i)];
        if (slot >= 0 && slot < m_letterNum) slots[static_cast<size_t>(slot)] = Upper(m_letterString[static_cast<size_t>(i)]);
    }
    return slots;
}

Vec3 Pan::SlotWorldPosition(int k) const {
    return k >= 0 && k < static_cast<int>(m_letterPositions.size()) ? m_letterPositions[static_cast<size_t>(k)] : Vec3{};
}

// Starts from `old` if its length fits, otherwise from 0, 1, 2 and so on, and shuffles until the
// order differs from that start. A first arrangement of two or more letters is therefore not the
// plain order of the string.
void Pan::CreateNewSequence(const std::vector<int>* old) {
    const int n = m_letterNum;
    std::vector<int> seq;
    if (old && static_cast<int>(old->size()) == n) seq = *old;
    else for (int i = 0; i < n; ++i) seq.push_back(i);
    const std::vector<int> before = seq;
    // One or no letter has no other arrangement; shuffling until it differs would never end.
    if (n >= 2) {
        do {
            for (int k = n; k >= 2; --k) std::swap(seq[static_cast<size_t>(Random::Range(0, k))], seq[static_cast<size_t>(k - 1)]);
        } while (seq == before);
    }
    // Writes the bar-separated form that ParseSequence reads, for example "2|0|1"; the two must
    // change together.
    std::string text;
    for (size_t i = 0; i < seq.size(); ++i) {
        if (i) text += '|';
        text += std::to_string(seq[i]);
    }
    PlayerPrefsUtil::SetString(m_letterString, text);
    m_sequenceList = std::move(seq);
}

void Pan::Shuffle() {
    // Copied because CreateNewSequence overwrites the list, and the loop below needs the former
    // slots to leave alone the letters that did not move.
    const std::vector<int> old = m_sequenceList;
    CreateNewSequence(&old);
    if (m_TextPreview) m_TextPreview->SetLetterString(SlotLetters());
    for (size_t i = 0; i < m_letterTexts.size() && i < m_sequenceList.size(); ++i) {
        if (i < old.size() && old[i] == m_sequenceList[i]) continue;
        if (PanLetter* letter = m_letterTexts[i].Get())
            letter->Move(m_letterLocalPositions[static_cast<size_t>(m_sequenceList[i])].xy());
    }
    AnalyticsManager::Instance().SendEvent("Click_CrossGame_Shuffle");
}

void Pan::OnLetterSelected(const std::vector<int>& slots) {
    for (size_t i = 0; i < m_letterTexts.size() && i < m_sequenceList.size(); ++i) {
        // The drawer reports slots, not letters, so each letter is looked up by its current slot.
        // Letters absent from the list are deselected, which also handles stepping back along the
        // line.
        const bool selected = std::find(slots.begin(), slots.end(), m_sequenceList[i]) != slots.end();
        if (PanLetter* letter = m_letterTexts[i].Get()) letter->SetSelected(selected);
    }
}

// Only false has an effect: it deselects all letters. Selecting goes through OnLetterSelected.
void Pan::RefreshLetterMask(bool State) {
    if (State) return;
    for (auto& letter : m_letterTexts)
        if (letter) letter->SetSelected(false);
}

void Pan::HideLineAndLetterMask() {
    RefreshLetterMask(false);
    // Hides the drawn segments only; the drawer's own list of selected indexes is not cleared
    // here.
    if (m_LineDrawer && m_LineDrawer->m_LineTool) m_LineDrawer->m_LineTool->HideLine();
    if (m_TextPreview) m_TextPreview->Rest();
}

void Pan::ClickNoUseSafe() {
    WordRegionBase* board = m_board.Get();
    if (!board || board->CurGameState != GameState::Start) return;
    ++ClickNoUseSafeNum;
    // Taps one to four just count; the fifth shows the hint and starts over. Load and FlyAnswer
    // also reset the counter, so taps from before a found word do not add up with later ones.
    if (ClickNoUseSafeNum > 4) {
        ClickNoUseSafeNum = 0;
        MessagePanel::Show("Swipe the letters");
    }
}

// The result has one entry per requested letter, in the same order, with null where the wheel has
// no match. A letter requested twice yields the same wheel letter both times. The comparison is
// case-sensitive.
std::vector<PanLetter*> Pan::GetAnswerPanLetter(const std::vector<char16_t>& letters) const {
    std::vector<PanLetter*> out;
    for (char16_t wanted : letters) {
        PanLetter* found = nullptr;
        for (auto& letter : m_letterTexts)
            if (letter && letter->Letter() == wanted) {
                found = letter.Get();
                break;
            }
        out.push_back(found);
    }
    return out;
}

Vec3 Pan::GetLetterWorldPositon(const PanLetter* letter) const {
    if (!letter) return {};
    Vec2 p = letter->transform().position();
    return {p.x, p.y, 90};
}

void Pan::DoScale(bool isLargen, float time) {
    if (isLargen) {
        // Activated and set to its small, transparent start state before the tweens begin. The
        // eng:: prefix is required because this member function hides the free function of the
        // same name.
        gameObject().SetActive(true);
        transform().localScale = {0.3f, 0.3f, 1};
        if (m_Group) m_Group->alpha = 0;
        eng::DoScale(transform(), 1.f, time);
        if (m_Group) DoFade(*m_Group, 1, time);
        return;
    }
    transform().localScale = {1, 1, 1};
    if (m_Group) m_Group->alpha = 1;
    // The wheel may be destroyed while it shrinks, so the completion callback tests a handle
    // instead of using `this`. The object stays active until then so that the closing animation
    // can be seen.
    Ref<GameObject> self(&gameObject());
    eng::DoScale(transform(), 0.3f, time)->OnComplete([self] {
        if (self) self->SetActive(false);
    });
    if (m_Group) DoFade(*m_Group, 0, time);
}

Routine Pan::FlyAnswer(GameObject* parent, std::vector<Vec3> TipPreviewTextPostion, LineWord* lineWord, float flyTime) {
    // The routine outlives the caller's statement, so raw pointers are wrapped in handles at once,
    // and the word's direction, size and text are copied before the first wait.
    Ref<GameObject> parentRef(parent);
    Ref<LineWord> word(lineWord);
    ClickNoUseSafeNum = 0;
    if (!word || !parentRef) co_return;
    const bool horizontal = word->IsHorizontal;
    const float end = word->CellSize() / FlyLetter::kDesignSize;
    const std::string answer = word->Answer;
    std::vector<Ref<FlyLetter>> flyers;
    for (size_t i = 0; i < answer.size(); ++i) {
        GameObject* go = Prefabs::Instantiate(m_FlyAnswerPrefabPath, parentRef.Get());
        FlyLetter* fly = go ? go->GetComponent<FlyLetter>() : nullptr;
        if (!fly) continue;
        fly->SetBoard(m_board.Get());
        // Letters beyond the given positions start at the last one: with 3 positions, letters 3
        // and 4 both use position 2. An empty list is handled separately because size() - 1 would
        // wrap around.
        Vec3 at = TipPreviewTextPostion.empty() ? Vec3{}
                                                : TipPreviewTextPostion[std::min(i, TipPreviewTextPostion.size() - 1)];
        go->transform().SetPosition(at.xy());
        go->transform().localScale = {1, 1, 1};
        fly->SetText(static_cast<char16_t>(answer[i]));
        flyers.emplace_back(fly);
    }
    for (size_t j = 0; j < flyers.size(); ++j) {
        // Letter j sets off about j * 0.03 seconds after the first. The checks follow the wait
        // because the flyer or the word can disappear during it.
        if (j > 0) co_await Seconds{0.03f};
        FlyLetter* fly = flyers[j].Get();
        if (!fly || !word) continue;
        const Vec2 s = fly->transform().position();
        const Vec3 t = word->GetCellPosition(static_cast<int>(j));
        // Control points of the curved path. For a horizontal word from (0, 0) to (90, 60) they
        // are (0, 40) and (60, 60), so the letter moves vertically first and then along the row. A
        // vertical word gives (30, 0) and (90, 40), so it moves sideways first and then along the
        // column.
        Vec3 c1, c2;
        if (horizontal) {
            c1 = {s.x, s.y + (t.y - s.y) * 2.f / 3.f, 90};
            c2 = {s.x + (t.x - s.x) * 2.f / 3.f, t.y, 90};
        } else {
            c1 = {s.x + (t.x - s.x) / 3.f, s.y, 90};
            c2 = {t.x, s.y + (t.y - s.y) * 2.f / 3.f, 90};
        }
        // The target comes first in the list, ahead of its control points. On landing,
        // PlayFindLetterAni displays the cell; the sound is tied to index 0 so that it plays once
        // per word.
        fly->FlyLetterAni({{t.x, t.y, 90}, c1, c2}, flyTime, {end, end, 1}, word.Get(), static_cast<int>(j),
                          [](LineWord* landed, int index) {
                              if (index == 0) AudioModule::Instance().PlayAudioEffect("answer_put_on_panel");
                              if (landed) landed->PlayFindLetterAni(index, false);
                          });
    }
}

Routine Pan::FlyExtra(GameObject* parent, std::vector<Vec3> TipPreviewTextPostion, GameObject* target, std::string extra,
                      float flyTime, std::function<void()> OnComplete) {
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> targetRef(target);
    if (!parentRef || !targetRef) {
        // With nothing to fly from or to, completion is reported immediately, so a caller waiting
        // for it can go on.
        if (OnComplete) OnComplete();
        co_return;
    }
    std::vector<Ref<FlyLetter>> flyers;
    for (size_t i = 0; i < extra.size(); ++i) {
        GameObject* go = Prefabs::Instantiate(m_FlyExtraPrefabPath, parentRef.Get());
        FlyLetter* fly = go ? go->GetComponent<FlyLetter>() : nullptr;
        if (!fly) continue;
        fly->SetBoard(m_board.Get());
        Vec3 at = TipPreviewTextPostion.empty() ? Vec3{}
                                                : TipPreviewTextPostion[std::min(i, TipPreviewTextPostion.size() - 1)];
        go->transform().SetPosition(at.xy());
        fly->SetText(static_cast<char16_t>(extra[i]));
        flyers.emplace_back(fly);
    }
    Ref<ParticleBurst> effect = m_ExtraEffect;
    for (size_t j = 0; j < flyers.size(); ++j) {
        if (j > 0) co_await NextFrame{};
        FlyLetter* fly = flyers[j].Get();
        if (!fly) continue;
        const Vec2 s = fly->transform().position();
        // If the target vanishes between two launches, the letter gets its own position as its
        // destination.
        const Vec2 t = targetRef ? targetRef->transform().position() : s;
        const Vec3 c1{s.x - (s.x - t.x) * 2.f / 3.f, s.y, 90};
        const Vec3 c2{t.x, s.y - (s.y - t.y) / 3.f, 90};
        std::function<void()> landed;
        // Only the first flyer carries the callback, so the effect and OnComplete are not repeated
        // for each letter. Both are captured by value because the landing can come after this
        // routine has ended.
        if (j == 0)
            landed = [effect, OnComplete] {
                if (effect) effect->Play();
                if (OnComplete) OnComplete();
            };
        fly->FlyLetterAni({{t.x, t.y, 90}, c1, c2}, flyTime, {0.8f, 0.8f, 1}, landed);
    }
}

// Leaves the shuffle button, the text preview and the extra effect unset; the other methods test
// these for null, and whoever builds the scene has to assign them. Start connects the handlers
// later.
Pan* Pan::Build(GameObject* parent, Vec2 position, float size) {
    GameObject* root = UiBuild::Node("m_Pan", parent, position, {size, size});
    auto* pan = root->AddComponent<Pan>();
    pan->m_Group = root->AddComponent<CanvasGroup>();
    auto* bg = UiBuild::Picture("m_BgImage", root, "Textures/board/wheel_bg_0", {0, 0}, {size, size});
    pan->m_BgImage = bg;
    pan->m_BgBtn = bg->gameObject().AddComponent<Button>();
    pan->m_BgBtn->pressedColor = Color::White();
    GameObject* lines = UiBuild::Fill("LineTool", root);
    auto* tool = lines->AddComponent<LineTool>();
    auto* drawer = lines->AddComponent<LineDrawer>();
    drawer->m_LineTool = tool;
    pan->m_LineDrawer = drawer;
    pan->m_LetterParent = UiBuild::Fill("m_LetterParent", root);
    return pan;
}

void Pan::SetBoard(WordRegionBase* board) {
    m_board = board;
    // The drawer receives the board here and not later, so m_LineDrawer has to be assigned before
    // this call.
    if (m_LineDrawer) m_LineDrawer->SetBoard(board);
}
