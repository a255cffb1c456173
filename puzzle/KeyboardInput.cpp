#include "puzzle/KeyboardInput.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/UIManager.h"
#include "core/services/Services.h"
#include "data/AudioModule.h"
#include "engine/input/Input.h"
#include "puzzle/GameState.h"
#include "puzzle/LineDrawer.h"
#include "puzzle/LineTool.h"
#include "puzzle/Pan.h"
#include "puzzle/TextTipPreview.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

namespace {
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
void Play(const std::string& sound) { AudioModule::Instance().PlayAudioEffect(sound); }
} // namespace

int KeyboardInput::ChooseSlot(const std::string& slotLetters, const std::vector<int>& selected, char typed) {
    const char want = Upper(typed);
    for (size_t k = 0; k < slotLetters.size(); ++k) {
        if (Upper(slotLetters[k]) != want) continue;
        if (std::find(selected.begin(), selected.end(), static_cast<int>(k)) == selected.end()) return static_cast<int>(k);
    }
    return -1;
}

bool KeyboardInput::Accepting(const LineDrawer& drawer) const {
    const WordRegionBase* board = WordRegionBase::Instance();
    // A dialog, or a full-screen ad over the board, takes the keys.
    const bool panelOpen = (UIManager::CheckInstance() && UIManager::Instance().IsOpenDailogOrPanel()) ||
                           Services::Ads().IsFullScreenAdShowing();
    // A finger on the screen owns the wheel until it lifts.
    const bool fingerDown = drawer.isDragging || Input::GetMouseButton(0);
    return drawer.IsCanDrawLine() && board && board->CurGameState == GameState::Start && !board->IsCustomHintWaiting() &&
           !panelOpen && !fingerDown;
}

void KeyboardInput::Update() {
    const auto& strokes = Input::keyStrokes();
    if (strokes.empty()) return;
    Pan* pan = gameObject().GetComponent<Pan>();
    LineDrawer* drawer = pan ? pan->m_LineDrawer.Get() : nullptr;
    // Escape is the back key, handled by the game root whatever the wheel does.
    if (!drawer || !Accepting(*drawer)) return;
    for (const Input::KeyStroke& stroke : strokes) {
        if (!stroke.key) TypeText(*drawer, *pan, stroke.text);
        else if (*stroke.key == KeyCode::Backspace) Backspace(*drawer);
        else if (*stroke.key == KeyCode::Return) Submit(*drawer);
        // The board may have left play on the word just handed in; later keys of the frame wait for nothing.
        if (!Accepting(*drawer)) return;
    }
}

void KeyboardInput::TypeText(LineDrawer& drawer, Pan& pan, const std::string& text) {
    for (char c : text) {
        // One refusal per character: the continuation bytes of a UTF-8 sequence belong to its first byte.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
        TypeLetter(drawer, pan, c);
    }
}

void KeyboardInput::TypeLetter(LineDrawer& drawer, Pan& pan, char typed) {
    const bool letter = (typed >= 'a' && typed <= 'z') || (typed >= 'A' && typed <= 'Z');
    const int slot = letter ? ChooseSlot(pan.SlotLetters(), drawer.currentIndexes, typed) : -1;
    if (slot < 0) {
        Play(kRefuseSound);
        return;
    }
    if (drawer.currentIndexes.empty()) {
        // The first letter of a word starts afresh as a press does: a previous answer's pulse ends at once.
        drawer.RestData();
        if (TextTipPreview* preview = TextTipPreview::Instance()) preview->FadeIn();
    }
    drawer.currentIndexes.push_back(slot);
    ShowSelection(drawer);
    Play("letter_select_" + std::to_string(drawer.currentIndexes.size()));
}

void KeyboardInput::Backspace(LineDrawer& drawer) {
    if (drawer.currentIndexes.empty()) {
        Play(kRefuseSound);
        return;
    }
    Play("letter_deselect_" + std::to_string(drawer.currentIndexes.size()));
    drawer.currentIndexes.pop_back();
    if (drawer.currentIndexes.empty()) {
        // Nothing left to hand in: back to rest, with the game's buttons working again.
        drawer.Rest();
        return;
    }
    ShowSelection(drawer);
}

void KeyboardInput::Submit(LineDrawer& drawer) {
    if (drawer.currentIndexes.empty()) {
        Play(kRefuseSound);
        return;
    }
    // What a release after a swipe does; the preview keeps its text for the board to judge.
    if (drawer.currentIndexes.size() == 1) Play("letter_deselect_1");
    drawer.RestData();
    EventManager::Instance().TriggerEvent(EventName::GAME_PLAY_CHECK_ANSWER);
}

void KeyboardInput::ShowSelection(LineDrawer& drawer) {
    if (TextTipPreview* preview = TextTipPreview::Instance()) {
        preview->SetIndexes(drawer.currentIndexes);
        preview->SetActive(true);
    }
    if (drawer.m_OnLetterSelected) drawer.m_OnLetterSelected(drawer.currentIndexes);
    drawer.points.clear();
    // The slot positions the swipe joins, so both draw the same segments.
    for (int slot : drawer.currentIndexes)
        if (slot >= 0 && slot < static_cast<int>(drawer.letterPositions.size()))
            drawer.points.push_back(drawer.letterPositions[static_cast<size_t>(slot)]);
    drawer.positions = drawer.points;
    if (!drawer.m_LineTool) return;
    if (drawer.points.size() >= 2) drawer.m_LineTool->ShowLine(drawer.positions);
    else drawer.m_LineTool->HideLine();
}
