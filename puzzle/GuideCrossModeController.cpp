/*
 * Runs the swipe tutorial for one level. When the board's start animation ends, the controller
 * checks the level and the saved flag, takes the board's next unsolved word and hands its cells
 * and matching wheel letters to an overlay. Until the guide ends, swipes are compared with that
 * word. The static functions at the end forward to the current controller and fall back to a
 * neutral answer when there is none.
 */
#include "puzzle/GuideCrossModeController.h"

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "puzzle/GuideSlidePanLetter.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"
#include "puzzle/Pan.h"
#include "puzzle/PanLetter.h"
#include "puzzle/TextTipPreview.h"
#include "puzzle/WordRegion.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

GuideCrossModeController* GuideCrossModeController::Create(GameObject* parent) {
    GameObject* go = GameObject::Create("GuideCrossModeController", parent);
    return go->AddComponent<GuideCrossModeController>();
}

void GuideCrossModeController::Awake() {
    s_Instance = this;
    EventManager::Instance().RegisterEvent(
        EventName::GAME_PLAY_START_ANIMATION_COMPLETE,
        EventDelegateCallback(this, &GuideCrossModeController::OnStartAnimationComplete));
    m_Subscribed = true;
}

void GuideCrossModeController::OnDestroy() {
    EndGuide();
    if (m_Subscribed && EventManager::CheckInstance())
        EventManager::Instance().RemoveEvent(
            EventName::GAME_PLAY_START_ANIMATION_COMPLETE,
            EventDelegateCallback(this, &GuideCrossModeController::OnStartAnimationComplete));
    m_Subscribed = false;
    // A later controller may have taken the slot in its own Awake, so it is emptied only while it
    // still points here.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

bool GuideCrossModeController::CheckFirstLevelGuide(const std::string& LevelId) const {
    const WordRegionBase* board = WordRegionBase::Instance();
    if ((board && board->IsPlayOldLevel) || LevelId != SlideWordGuideLevel) return false;
    // A missing key reads as true, so the guide is due until ParaGuide stores false.
    return PlayerPrefsUtil::GetBool(FirstLevelSlideWordGuide, true);
}

void GuideCrossModeController::OnStartAnimationComplete(const EventInfo&) {
    const WordRegionBase* board = WordRegionBase::Instance();
    if (!board) return;
    if (CheckFirstLevelGuide(board->GetGameLevel())) m_CurGuideLevel = SlideWordGuideLevel;
    if (!m_CurGuideLevel.empty()) ParaGuide();
}

void GuideCrossModeController::ParaGuide() {
    // Set before the checks below because EndGuide returns at once unless the flag is up, and the
    // early exit relies on it to clear the level.
    m_IsRuning = true;
    if (m_CurGuideLevel != SlideWordGuideLevel) return;
    WordRegionBase* board = WordRegionBase::Instance();
    LineWord* next = board ? board->GetNextNeedLinkWord() : nullptr;
    // A swipe has to join at least two letters, so a shorter word, or none left, ends the guide.
    if (!next || next->Answer.size() < 2) {
        EndGuide();
        return;
    }
    Pan* pan = board->GetPan();
    std::vector<PanLetter*> letters;
    if (pan) {
        std::vector<char16_t> wanted;
        // Going through unsigned char stops sign extension where char is signed: byte 0xE9 becomes
        // 0x00E9 and not 0xFFE9.
        for (char c : next->Answer) wanted.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
        for (PanLetter* letter : pan->GetAnswerPanLetter(wanted))
            if (letter) letters.push_back(letter);
    }
    // With fewer than two wheel letters no answer is recorded, and CheckSwipeWordResult then
    // accepts every swipe.
    if (letters.size() >= 2) {
        m_CurGuideAnswer = next->Answer;
        if (!m_SlidePanletter) {
            GameObject* parent = gameObject().parent() ? gameObject().parent() : &gameObject();
            GameObject* overlay = Prefabs::Has(GuideSlidePanLetter::kPrefabPath)
                                      ? Prefabs::Instantiate(GuideSlidePanLetter::kPrefabPath, parent)
                                      : GuideSlidePanLetter::BuildPrefab(parent);
            overlay->SetAsLastSibling();
            m_SlidePanletter = overlay->GetComponent<GuideSlidePanLetter>();
        }
        if (!TipPreview) TipPreview = board->m_TextPreview;
        if (m_SlidePanletter) {
            // The overlay is reused if it already exists, so the list is emptied first to avoid
            // adding the back button twice.
            m_SlidePanletter->m_KeepReachable.clear();
            if (auto* cross = dynamic_cast<WordRegion*>(board); cross && cross->m_BackBtn)
                m_SlidePanletter->m_KeepReachable.emplace_back(cross->m_BackBtn.Get());
        }
        if (m_SlidePanletter) m_SlidePanletter->Begin(next->Answer, next->GetAllShowLetterCell(), letters, TipPreview.Get());
    }
    // Cleared once the first word is taught, so leaving mid-tutorial never shows it again.
    PlayerPrefsUtil::SetBool(FirstLevelSlideWordGuide, false);
}

bool GuideCrossModeController::CheckSwipeWordResult(const std::string& Answer) const {
    // An empty answer counts as no restriction; otherwise the swipe must equal the taught word
    // exactly, case included.
    if (!m_IsRuning || m_CurGuideLevel != SlideWordGuideLevel || m_CurGuideAnswer.empty()) return true;
    return Answer == m_CurGuideAnswer;
}

void GuideCrossModeController::EndGuide() {
    // Makes repeated calls harmless, such as OnDestroy after the guide has already ended.
    if (!m_IsRuning) return;
    m_IsRuning = false;
    m_CurGuideLevel.clear();
    m_CurGuideAnswer.clear();
    if (GuideSlidePanLetter* overlay = m_SlidePanletter.Get()) {
        overlay->Stop();
        GameObject::Destroy(&overlay->gameObject());
    }
    m_SlidePanletter.Reset();
}

bool GuideCrossModeController::CheckFirstLevelGuideOf(const std::string& LevelId) {
    const GuideCrossModeController* guide = Instance();
    return guide && guide->CheckFirstLevelGuide(LevelId);
}

bool GuideCrossModeController::CheckSwipeWordResultOf(const std::string& Answer) {
    const GuideCrossModeController* guide = Instance();
    // Without a controller every swipe passes, so boards that have no guide play normally.
    return !guide || guide->CheckSwipeWordResult(Answer);
}

bool GuideCrossModeController::IsRunningNow() {
    const GuideCrossModeController* guide = Instance();
    return guide && guide->IsRunning();
}

void GuideCrossModeController::EndGuideNow() {
    if (GuideCrossModeController* guide = Instance()) guide->EndGuide();
}
