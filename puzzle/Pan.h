#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class LineDrawer;
class LineWord;
class PanLetter;
class TextTipPreview;
namespace eng {
class Button;
class CanvasGroup;
class Image;
class ParticleBurst;
} // namespace eng
class WordRegionBase;

/// The letter wheel: the level's letters on a circle, their remembered arrangement, shuffling, letter
/// highlighting, the tap counter and the letter flights to the grid and to the bonus counter.
class Pan final : public eng::Component {
public:
    /// The board this part serves; set by the board, reads as null once the board is gone.
    void SetBoard(WordRegionBase* board);
    static constexpr float MaxRadius = 258;
    static constexpr float MinRadius = 215;
    static constexpr float MaxScale = 1;
    static constexpr float MinScale = 0.7f;

    std::string m_letterString;
    int m_letterNum = 0;
    std::vector<eng::Vec3> m_letterLocalPositions;
    std::vector<eng::Vec3> m_letterPositions;
    std::vector<int> m_sequenceList;
    std::vector<eng::Ref<PanLetter>> m_letterTexts;
    float radius = MinRadius;
    float scale = MaxScale;
    int ClickNoUseSafeNum = 0;

    // Scene parts.
    eng::Ref<eng::GameObject> m_LetterParent;
    eng::Ref<TextTipPreview> m_TextPreview;
    eng::Ref<LineDrawer> m_LineDrawer;
    eng::Ref<eng::Button> m_ShuffleBtn;
    eng::Ref<eng::Button> m_BgBtn;
    eng::Ref<eng::Image> m_BgImage;
    eng::Ref<eng::CanvasGroup> m_Group;
    eng::Ref<eng::ParticleBurst> m_ExtraEffect;
    std::string FirstThemeBgSprite = "Textures/board/wheel_bg_0";
    std::string SecondThemeBgSprite = "Textures/board/wheel_bg_1";
    std::string m_LetterPrefabPath = "Prefabs/PanLetter";
    std::string m_FlyAnswerPrefabPath = "Prefabs/FlyLetter";
    std::string m_FlyExtraPrefabPath = "Prefabs/FlyExtraLetter";

    /// Circle radius and letter scale for n letters.
    static void SlotMetrics(int n, float& radius, float& scale);
    /// Slot k of n on a circle of `radius` (slot 0 at the top, counter-clockwise).
    [[nodiscard]] static eng::Vec2 SlotPosition(int k, int n, float radius);
    /// Whether a stored arrangement text is a permutation of 0 … n − 1; fills `out` when it is.
    static bool ParseSequence(const std::string& text, int n, std::vector<int>& out);

    void Load(const std::string& letterString);
    void DoScale(bool isLargen, float time);
    void Shuffle();
    /// Flies the answer's letters from the preview positions into the word's cells.
    eng::Routine FlyAnswer(eng::GameObject* parent, std::vector<eng::Vec3> TipPreviewTextPostion, LineWord* lineWord,
                           float flyTime);
    /// Flies a bonus word's letters to `target`; `OnComplete` when the first one lands.
    eng::Routine FlyExtra(eng::GameObject* parent, std::vector<eng::Vec3> TipPreviewTextPostion, eng::GameObject* target,
                          std::string extra, float flyTime, std::function<void()> OnComplete);
    /// A tap on the wheel that spelled nothing; the fifth in play shows "Swipe the letters".
    void ClickNoUseSafe();
    void HideLineAndLetterMask();
    void RefreshLetterMask(bool State);
    /// For each given letter, the first wheel letter equal to it.
    [[nodiscard]] std::vector<PanLetter*> GetAnswerPanLetter(const std::vector<char16_t>& letters) const;
    [[nodiscard]] eng::Vec3 GetLetterWorldPositon(const PanLetter* letter) const;
    /// The letters in slot order, upper case.
    [[nodiscard]] std::string SlotLetters() const;
    /// World position of slot k.
    [[nodiscard]] eng::Vec3 SlotWorldPosition(int k) const;

    void Start() override;

    /// Builds the wheel under `parent` at `position` with its letter parent, background button and tracker.
    static Pan* Build(eng::GameObject* parent, eng::Vec2 position, float size);

private:
    void OnLetterSelected(const std::vector<int>& slots);
    void CreateNewSequence(const std::vector<int>* old);
    [[nodiscard]] bool SecondTheme() const;
    bool m_wired = false;
    eng::Ref<WordRegionBase> m_board;
};
