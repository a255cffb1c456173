/*
 * Turns the pointer's movement over the letter wheel into an ordered list of slots,
 * currentIndexes, and draws the line through them. Update passes the input to Track while the
 * board accepts it and otherwise resets everything. Track changes the selection, BuildPoints
 * derives the line from it, and the release raises the event that has the answer checked.
 * SetLetterPositions must have supplied the slots and radii before a letter can be hit.
 */
#include "puzzle/LineDrawer.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/UIManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "puzzle/LineTool.h"
#include "data/AudioModule.h"
#include "puzzle/TextTipPreview.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

namespace {
float Dist(Vec3 a, Vec3 b) { return Vec2::Distance(a.xy(), b.xy()); }
} // namespace

void LineDrawer::Awake() { s_Instance = this; }

void LineDrawer::OnDestroy() {
    // Clears the shared instance only if it is still this one, so a drawer destroyed late does not
    // unregister its successor.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void LineDrawer::Init(std::function<void(const std::vector<int>&)> onLetterSelected,
                      std::function<void()> onWordSelectedComplete) {
    m_OnLetterSelected = std::move(onLetterSelected);
    m_OnWordSelectedComplete = std::move(onWordSelectedComplete);
}

void LineDrawer::SetLetterPositions(const std::vector<Vec3>& letterPositions_, Vec3 panPosition) {
    letterPositions = letterPositions_;
    PanPosition = panPosition;
    if (letterPositions.size() < 2) return;
    // Slots 0 and 1 set the scale for the whole wheel. If they are 2 apart and 2 from the centre,
    // RADIUS is 1, PanRADIUS 2 - 1.6 / 3 = 1.47 and PanOutRADIUS 2.72; a finger selects only
    // between those last two distances from the centre.
    RADIUS = Dist(letterPositions[0], letterPositions[1]) / 2;
    PanRADIUS = Dist(letterPositions[0], PanPosition) - RADIUS * 1.6f / 3;
    PanOutRADIUS = RADIUS + PanRADIUS + 0.25f;
}

void LineDrawer::RestData() {
    currentIndexes.clear();
    points.clear();
    positions.clear();
    if (m_LineTool) m_LineTool->HideLine();
    // Runs after the selection is cleared, and in every blocked frame too, so the callback must
    // tolerate repeated calls with nothing selected.
    if (m_OnWordSelectedComplete) m_OnWordSelectedComplete();
}

void LineDrawer::Rest() {
    RestData();
    isDragging = false;
    if (TextTipPreview* preview = TextTipPreview::Instance()) preview->Rest();
}

void LineDrawer::Update() {
    WordRegionBase* board = m_board.Get();
    const bool panelOpen = UIManager::CheckInstance() && UIManager::Instance().IsOpenDailogOrPanel();
    if (!m_IsCanDrawLine || !board || board->CurGameState != GameState::Start || board->IsCustomHintWaiting() ||
        panelOpen) {
        // Abandons a drag without checking the answer: isDragging is cleared, so a release later
        // on submits nothing by itself.
        Rest();
        return;
    }
    // With two or more touches the first one leads; the pointer stands for the first touch here.
    Track(Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
          Screen::LayoutToWorld(Input::pointerPosition()));
}

void LineDrawer::UpdatePreview() {
    if (TextTipPreview* preview = TextTipPreview::Instance()) preview->SetIndexes(currentIndexes);
}

void LineDrawer::Track(bool pressedThisFrame, bool held, bool releasedThisFrame, Vec2 fingerWorld) {
    TextTipPreview* preview = TextTipPreview::Instance();
    if (pressedThisFrame) {
        RestData();
        if (preview) preview->FadeIn();
    }
    if (held) {
        isDragging = true;
        if (preview) preview->SetActive(true);
        mousePoint = {fingerWorld.x, fingerWorld.y, 90};
        int nearest = -1;
        float best = 0;
        for (size_t k = 0; k < letterPositions.size(); ++k) {
            float d = Dist(mousePoint, letterPositions[k]);
            if (nearest < 0 || d < best) {
                nearest = static_cast<int>(k);
                best = d;
            }
        }
        const float fromCentre = Dist(mousePoint, PanPosition);
        if (nearest >= 0 && best < RADIUS && fromCentre > PanRADIUS && fromCentre < PanOutRADIUS) {
            const size_t count = currentIndexes.size();
            const bool selected = std::find(currentIndexes.begin(), currentIndexes.end(), nearest) != currentIndexes.end();
            // Going back to the last letter but one undoes the last. With 0, 3, 5 selected,
            // returning to 3 plays sound 3 and leaves 0, 3. This test comes before the other
            // because that letter is itself selected; any other selected letter is ignored.
            if (count >= 2 && currentIndexes[count - 2] == nearest) {
                AudioModule::Instance().PlayAudioEffect("letter_deselect_" + std::to_string(count));
                currentIndexes.pop_back();
                UpdatePreview();
            } else if (!selected) {
                currentIndexes.push_back(nearest);
                UpdatePreview();
                AudioModule::Instance().PlayAudioEffect("letter_select_" + std::to_string(currentIndexes.size()));
            }
        }
        BuildPoints();
    } else if (releasedThisFrame && isDragging) {
        if (currentIndexes.size() == 1) AudioModule::Instance().PlayAudioEffect("letter_deselect_1");
        // The selection is already empty when the event goes out, so listeners cannot take the
        // word from currentIndexes. The preview is not reset here, unlike in Rest.
        RestData();
        isDragging = false;
        EventManager::Instance().TriggerEvent(EventName::GAME_PLAY_CHECK_ANSWER);
    }
    if (isDragging && m_LineTool) {
        if (points.size() >= 2) {
            positions = points;
            m_LineTool->ShowLine(positions);
        } else {
            // Back to a single letter under the finger: no segment is left standing.
            m_LineTool->HideLine();
        }
    }
}

void LineDrawer::BuildPoints() {
    if (m_OnLetterSelected) m_OnLetterSelected(currentIndexes);
    points.clear();
    for (int slot : currentIndexes)
        if (slot >= 0 && slot < static_cast<int>(letterPositions.size())) points.push_back(letterPositions[static_cast<size_t>(slot)]);
    if (currentIndexes.empty()) return;
    // Adds a loose end at the finger for a single letter, or once the finger is RADIUS away from
    // the last one while letters remain. With 3 of 5 selected that makes 4 points; with all 5 the
    // line ends at the last letter.
    const size_t count = currentIndexes.size();
    if (count == 1 ||
        (Dist(mousePoint, points.back()) >= RADIUS && count < letterPositions.size()))
        points.push_back(mousePoint);
}

void LineDrawer::SetBoard(WordRegionBase* board) {
    m_board = board;
    // The line tool gets the board only here, so m_LineTool has to be assigned before this call.
    if (m_LineTool) m_LineTool->SetBoard(board);
}
