/*
 * Takes one grid square from hidden letter to found word, together with the cell that shares its
 * position at a crossing. Init ties the cell to its word and resets it. A reveal then has two
 * steps: FindLetter sets the data flags and credits the coin, PlayFindLetterAni displays the
 * letter and starts the coin's flight. RefreshWordFindUI follows, and takes effect once the letter
 * is displayed. These steps paint the uncovered cell of a pair, whose m_ShowState, m_HasCoin and
 * m_CoinPaid decide the look. The board is reached through the word, so a cell without a word has
 * no partner and falls back to the first theme.
 */
#include "puzzle/LetterCell.h"

#include <any>

#include "core/AccessibilitySettings.h"
#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/ExtensionMethod.h"
#include "core/UiBuild.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "puzzle/LineWord.h"
#include "puzzle/PuzzleColors.h"
#include "core/PanelPaths.h"
#include "core/UIManager.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

namespace {
// Changes ASCII a to z and nothing else: 'b' becomes "B", a digit stays as it is. Only the
// displayed text goes through here; m_char keeps the case of the answer.
std::string Upper(char16_t c) {
    char ch = static_cast<char>(c);
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return std::string(1, ch);
}
} // namespace

bool LetterCell::SecondTheme() const {
    WordRegionBase* board = Board();
    return board && board->CurGameScenery().themeId != 0;
}

// Asks the board on each call instead of keeping a pointer, so the result can be null whenever
// there is no board or no second cell here; callers check it each time.
LetterCell* LetterCell::Partner() const {
    WordRegionBase* board = Board();
    return board ? board->GetCoverLetterCell(this) : nullptr;
}

void LetterCell::Init(LineWord* lineWord, int index, IntVector2 intVector2, float mul,
                      std::function<void(int)> onPassiveAppear) {
    // Init may run again on the same cell, so the subscription and the tap listener each have a
    // flag; a second registration would make one event or tap act twice.
    if (!m_subscribed) {
        EventManager::Instance().RegisterEvent(EventName::GAME_PLAY_ONPLAY_CELL_ANIMATION,
                                               EventDelegateCallback(this, &LetterCell::OnCellAnimation));
        m_subscribed = true;
    }
    // The template enables the cell before it has its button, so OnEnable alone never wires the tap.
    if (m_CellBtn && !m_buttonWired) {
        m_CellBtn->onClick.AddListener([this] { OnCellClick(); });
        m_buttonWired = true;
    }
    m_lineWord = lineWord;
    Index = index;
    V2Index = intVector2;
    m_Mul = mul;
    OnPassiveAppear = std::move(onPassiveAppear);
    if (m_Text) m_Text->transform().localScale = {mul, mul, 1};
    if (m_Coin) m_Coin->transform().localScale = {mul, mul, 1};
    const std::string& answer = lineWord ? lineWord->Answer : std::string();
    // An index outside the answer gives a space: for "CAT", index 1 gives 'A' and index 3 gives '
    // '.
    m_char = index >= 0 && index < static_cast<int>(answer.size()) ? static_cast<char16_t>(answer[static_cast<size_t>(index)]) : u' ';
    if (m_Text) m_Text->SetText(Upper(m_char));
    // The flags are cleared directly because RefreshShowState refuses to leave WordFindShow; Init
    // is the one way back to a hidden letter.
    IsShow = IsDataShow = false;
    m_HasCoin = m_CoinPaid = false;
    ExtensionMethod::SafeSetActive(m_SquareIamge ? &m_SquareIamge->gameObject() : nullptr, false);
    // The content starts at scale zero and stays invisible until OnCellAnimation scales it to 1
    // for this grid position.
    if (m_CellContent) m_CellContent->transform().localScale = {0, 0, 1};
    WordRegionBase* board = Board();
    if (board) {
        board->AddLetterCellList(this);
        m_IsCover = board->CheckIsOverlapIntVector2(V2Index);
    }
    // A covered cell switches off its whole content, so the letter at a crossing is not drawn
    // twice. Its button sits outside the content and still exists, which is why OnCellClick tests
    // m_IsCover itself.
    ExtensionMethod::SafeSetActive(m_CellContent.Get(), !m_IsCover);
    m_ShowState = ShowState::NoShow;
    ApplyLook();
    ExtensionMethod::SafeSetActive(m_Coin.Get(), false);
    // The cell first becomes active inside AddComponent, before its builder has given it a button.
    WireButton();
}

void LetterCell::OnEnable() {
    // A pop-out leaves the group at alpha 0; without this a cell enabled again would stay
    // transparent.
    if (m_FadeGroup) m_FadeGroup->alpha = 1;
    WireButton();
}

void LetterCell::WireButton() {
    if (m_CellBtn && !m_buttonWired) {
        m_CellBtn->onClick.AddListener([this] { OnCellClick(); });
        m_buttonWired = true;
    }
}

void LetterCell::OnDestroy() {
    // Asks for the manager only while one exists, as a cell may be destroyed during shutdown. The
    // callback must name the same object and method as the registration in Init.
    if (m_subscribed && EventManager::CheckInstance())
        EventManager::Instance().RemoveEvent(EventName::GAME_PLAY_ONPLAY_CELL_ANIMATION,
                                             EventDelegateCallback(this, &LetterCell::OnCellAnimation));
    m_subscribed = false;
    if (m_sequence) m_sequence->Kill();
}

LetterCell* LetterCell::VisibleCell() {
    LetterCell* partner = m_IsCover ? Partner() : nullptr;
    return partner ? partner : this;
}

void LetterCell::FindLetter() {
    // Both data flags are set before PayCoin and the partner's callback run, so code reached from
    // either already sees the letter as revealed in both words.
    IsDataShow = true;
    LetterCell* partner = Partner();
    if (partner) partner->IsDataShow = true;
    // Paid in the step that reveals the letter, before the partner's word saves it: the coin and the stored
    // letter always land in the same commit.
    VisibleCell()->PayCoin();
    if (partner && partner->OnPassiveAppear) partner->OnPassiveAppear(partner->Index);
}

void LetterCell::PayCoin() {
    // m_HasCoin stays true after payment: together with m_CoinPaid it marks a coin that is
    // credited but has not flown yet, and ShowCoinFlyAni needs both.
    if (!m_HasCoin || m_CoinPaid) return;
    m_CoinPaid = true;
    if (WordRegionBase* board = Board()) board->CreditAloneCoins(1);
}

void LetterCell::PlayFindLetterAni(bool IsRecover) {
    // Whichever word displays the letter brings the coin that was paid for it.
    if (!IsRecover) VisibleCell()->ShowCoinFlyAni();
    // IsShow is set on both cells before the refresh, because either word may be completed later
    // and RefreshShowState ignores WordFindShow on a cell whose IsShow is false.
    IsShow = true;
    if (!IsRecover) EventManager::Instance().TriggerEvent(EventName::GAME_FIND_LETTER_SHOW, V2Index);
    LetterCell* partner = Partner();
    if (partner) partner->IsShow = true;
    LetterCell* visible = m_IsCover && partner ? partner : this;
    visible->RefreshShowState(ShowState::SelfShow, false);
}

void LetterCell::RefreshShowState(ShowState State, bool IsUsePropWordFindShow) {
    // The order of states is kept here: a covered cell never changes, a found look needs a
    // displayed letter, and WordFindShow is final. At a crossing, the second word to be found
    // therefore does not restart the fade, and a late SelfShow cannot undo the found look.
    if (m_IsCover) return;
    if (State == ShowState::WordFindShow && !IsShow) return;
    if (m_ShowState == ShowState::WordFindShow) return;
    m_ShowState = State;
    ApplyLook();
    // The fade starts after ApplyLook, which has just activated the image and set its colour; only
    // the alpha is animated from here.
    if (State == ShowState::WordFindShow && m_ShowImage) {
        if (IsUsePropWordFindShow) {
            m_ShowImage->SetAlpha(0);
            DoFade(*m_ShowImage, 1, 0.4f);
        } else {
            m_ShowImage->SetAlpha(1);
        }
    }
}

void LetterCell::ApplyLook() {
    const bool second = SecondTheme();
    WordRegionBase* board = Board();
    const Color bg = PuzzleColors::BgColor(board ? board->CurGameScenery().bgColor : std::string());
    if (m_BgImage) m_BgImage->SetSpritePath(second ? SecondThemeBgSprite : FirstThemeBgSprite);
    if (m_ShowImage) {
        m_ShowImage->SetSpritePath(second ? SecondThemeFoundSprite : FirstThemeFoundSprite);
        // Keeps the current alpha while replacing the hue, so repainting does not make a
        // half-faded found image jump.
        m_ShowImage->color = bg.WithAlpha(m_ShowImage->color.a);
    }
    const bool letter = m_ShowState != ShowState::NoShow;
    ExtensionMethod::SafeSetActive(m_Text ? &m_Text->gameObject() : nullptr, letter);
    ExtensionMethod::SafeSetActive(m_ShowImage ? &m_ShowImage->gameObject() : nullptr,
                                   m_ShowState == ShowState::WordFindShow);
    // Has to come last: with the colour-safe palette it replaces the scenery colour just given to
    // m_ShowImage.
    ApplyStateLook(second);
}

// Reads the words' data flags, not the display state, so the hint mark is already withheld when a
// word is found but its cells are not yet repainted.
bool LetterCell::AnyWordFound() const {
    if (m_lineWord && m_lineWord->IsDataShow) return true;
    LetterCell* partner = Partner();
    return partner && partner->m_lineWord && partner->m_lineWord->IsDataShow;
}

void LetterCell::ApplyStateLook(bool second) {
    const bool safe = AccessibilitySettings::ColourSafe();
    const bool found = m_ShowState == ShowState::WordFindShow;
    if (m_ShowImage && safe) m_ShowImage->color = Palette::ColourSafe::FoundFill.WithAlpha(m_ShowImage->color.a);
    if (m_Text) {
        const Color open = second ? SecondThemeTextColor : (safe ? Palette::ColourSafe::CellText : FirstThemeTextColor);
        m_Text->color = found ? (safe ? Palette::ColourSafe::FoundText : Color::White()) : open;
    }
    if (m_SquareIamge) {
        // The outline art carries its own light-and-dark edge, so it reads on both themes untinted.
        m_SquareIamge->SetSpritePath(safe ? ColourSafeSelectSprite : SelectSprite);
        m_SquareIamge->color = safe ? Color::White() : (second ? SecondThemeTextColor : FirstThemeTextColor);
    }
    // A letter revealed while its word is still open (a hint) gets a corner mark, not only a colour.
    const bool mark = safe && m_ShowState == ShowState::SelfShow && !m_IsCover && !AnyWordFound();
    ExtensionMethod::SafeSetActive(m_HintMark ? &m_HintMark->gameObject() : nullptr, mark);
}

void LetterCell::RefreshWordFindUI(bool IsUsePropFindWord) {
    LetterCell* partner = Partner();
    LetterCell* visible = m_IsCover && partner ? partner : this;
    visible->RefreshShowState(ShowState::WordFindShow, IsUsePropFindWord);
}

void LetterCell::RefreshCoinState(bool State) {
    LetterCell* shown = VisibleCell();
    // A covered cell without a partner has nowhere to show its coin.
    if (!shown->m_Coin || (m_IsCover && shown == this) || shown->m_CoinPaid) return;
    // Checks the data and display flags of both cells, since the letter may have been revealed
    // through either word; a coin must not appear on a letter that is already open.
    const bool revealed = IsDataShow || IsShow || shown->IsDataShow || shown->IsShow;
    const bool visible = State && !revealed;
    const bool was = shown->m_Coin->activeSelf();
    ExtensionMethod::SafeSetActive(shown->m_Coin.Get(), visible);
    shown->m_HasCoin = visible;
    // Pops the coin in only when it goes from hidden to shown, so repeated refreshes do not
    // restart the animation. It ends at m_Mul, the scale Init gave the letter.
    if (visible && !was) {
        shown->m_Coin->transform().localScale = {0, 0, 1};
        DoScale(shown->m_Coin->transform(), Vec3{shown->m_Mul, shown->m_Mul, 1}, 0.35f);
    }
}

void LetterCell::ShowCoinFlyAni() {
    // Does nothing unless the coin was credited by PayCoin and has not flown. Clearing m_HasCoin
    // first makes a second call harmless, and the flight starts from the coin's own position.
    if (!m_CoinPaid || !m_HasCoin) return;
    m_HasCoin = false;
    if (!m_Coin) return;
    ExtensionMethod::SafeSetActive(m_Coin.Get(), false);
    if (WordRegionBase* board = Board()) {
        Vec2 p = m_Coin->transform().position();
        board->FlyMoney({p.x, p.y, 0}, m_Mul, 1);
    }
}

void LetterCell::RefreshCustomHintState(bool State) {
    // The frame marks cells that can be picked as a hint target, so it stays off for revealed
    // letters and covered cells, matching the tests in OnCellClick.
    ExtensionMethod::SafeSetActive(m_SquareIamge ? &m_SquareIamge->gameObject() : nullptr,
                                   State && !IsDataShow && !m_IsCover);
}

void LetterCell::ShowWordHasFindAni() {
    ExtensionMethod::DoShakeLocalPosX(transform(), 0.64f, 30, 0.6f, nullptr);
}

void LetterCell::ShowLastEffect() {
    GameObject* fx = Prefabs::Has(m_HighlightEffectPath) ? Prefabs::Instantiate(m_HighlightEffectPath, &gameObject())
                                                         : nullptr;
    // Without a template the glow is a plain picture, 240 wide for a 180 cell; the scale below
    // shrinks it with the cell, so m_Mul 0.5 gives 120.
    if (!fx) fx = &UiBuild::Picture("CellHighlight", &gameObject(), "Textures/board/cell_highlight", {0, 0}, {240, 240})->gameObject();
    if (!fx) return;
    fx->SetAsFirstSibling();
    fx->transform().localScale = {m_Mul, m_Mul, 1};
    if (auto* img = fx->GetComponent<Image>()) img->raycastTarget = false;
    // The delayed call holds a Ref and tests it, because the glow may be destroyed along with its
    // cell before the second is over.
    Ref<GameObject> handle(fx);
    Tweens::Delay(1.0f, [handle] {
        if (handle) GameObject::Destroy(handle.Get());
    })->SetLink(fx->Life());
}

void LetterCell::Recover() {
    // Sets the flag directly instead of calling FindLetter, so restoring a saved letter neither
    // credits a coin nor calls the partner's OnPassiveAppear. The coin is hidden afterwards
    // whatever its state was.
    IsDataShow = true;
    PlayFindLetterAni(true);
    ExtensionMethod::SafeSetActive(m_Coin.Get(), false);
    m_HasCoin = false;
}

void LetterCell::OnCellClick() {
    if (m_IsCover) return;
    WordRegionBase* board = Board();
    if (!board) return;
    // While a hint waits for its target, a tap only chooses a cell and never opens the dictionary;
    // a tap on a revealed letter is swallowed.
    if (board->IsCustomHintWaiting()) {
        if (!IsDataShow) board->SetCustomTarget(m_lineWord.Get(), Index);
        return;
    }
    if (m_lineWord && m_lineWord->IsDataShow) {
        UIManager::Instance().ShowUI(PanelPaths::Dictionary, ParamList{std::any(board->GetAllFindWords()), std::any(m_lineWord->Answer)});
        return;
    }
    // At a crossing the visible cell answers for both words: its own is tried first, then the
    // partner's, so the found one opens even if this cell's word is still open.
    LetterCell* partner = Partner();
    if (partner && partner->m_lineWord && partner->m_lineWord->IsDataShow)
        UIManager::Instance().ShowUI(PanelPaths::Dictionary, ParamList{std::any(board->GetAllFindWords()), std::any(partner->m_lineWord->Answer)});
}

void LetterCell::OnCellAnimation(const EventInfo& info) {
    if (info.ValueList.size() < 2) return;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
    // sender must pass exactly an IntVector2 and a bool. Every subscribed cell gets the event and
    // drops positions other than its own.
    const auto* pos = std::any_cast<IntVector2>(&info.ValueList[0]);
    const auto* show = std::any_cast<bool>(&info.ValueList[1]);
    if (!pos || !show || !(*pos == V2Index) || gameObject().IsDestroying()) return;
    // Stops the previous pop first; otherwise a quick show and hide would have two tweens driving
    // the same scale and alpha.
    if (m_sequence) m_sequence->Kill();
    m_sequence = Tweens::Sequence();
    const float to = *show ? 1.f : 0.f;
    if (m_CellContent) m_sequence->Append(DoScale(m_CellContent->transform(), Vec3{to, to, 1}, 0.2f));
    if (m_FadeGroup) m_sequence->Join(DoFade(*m_FadeGroup, to, 0.2f));
    m_sequence->SetLink(gameObject().Life());
}

GameObject* LetterCell::BuildPrefab(GameObject* parent) {
    GameObject* root = UiBuild::Node("LetterCell", parent, {0, 0}, {kDesignSize, kDesignSize});
    // The component is added before its parts exist, so OnEnable can run with null references; the
    // parts are filled in below and Init wires the button later.
    auto* cell = root->AddComponent<LetterCell>();
    cell->m_FadeGroup = root->AddComponent<CanvasGroup>();
    GameObject* content = UiBuild::Fill("m_CellContent", root);
    cell->m_CellContent = content;
    auto* bg = UiBuild::Fill("m_BgImage", content)->AddComponent<Image>();
    bg->SetSpritePath(cell->FirstThemeBgSprite);
    bg->raycastTarget = false;
    cell->m_BgImage = bg;
    auto* found = UiBuild::Fill("m_ShowImage", content)->AddComponent<Image>();
    found->SetSpritePath(cell->FirstThemeFoundSprite);
    found->raycastTarget = false;
    cell->m_ShowImage = found;
    auto* text = UiBuild::Label("m_Text", content, "", {0, 0}, {kDesignSize, kDesignSize}, 124);
    text->font = "DejaVuSans-Bold";
    text->wrap = false;
    cell->m_Text = text;
    auto* hintMark = UiBuild::Fill("m_HintMark", content)->AddComponent<Image>();
    hintMark->SetSpritePath(cell->HintMarkSprite);
    hintMark->raycastTarget = false;
    hintMark->gameObject().SetActive(false);
    cell->m_HintMark = hintMark;
    auto* frame = UiBuild::Fill("m_SquareIamge", content)->AddComponent<Image>();
    frame->SetSpritePath(cell->SelectSprite);
    frame->raycastTarget = false;
    cell->m_SquareIamge = frame;
    auto* coin = UiBuild::Picture("m_Coin", content, "Textures/board/cell_coin", {0, 0}, {60, 60});
    coin->raycastTarget = false;
    cell->m_Coin = &coin->gameObject();
    // The touch area is a transparent image on the root, not in the content, so the content's zero
    // scale does not shrink it. The content's images have raycastTarget off to let taps through.
    auto* hit = UiBuild::Fill("m_CellBtn", root)->AddComponent<Image>();
    hit->color = Color::Clear();
    cell->m_CellBtn = hit->gameObject().AddComponent<Button>();
    return root;
}

WordRegionBase* LetterCell::Board() const { return m_lineWord ? m_lineWord->Board() : nullptr; }
