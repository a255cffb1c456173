#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

class LineWord;
namespace eng {
class Image;
class Text;
} // namespace eng
class WordRegionBase;

/// A copy of a preview letter that flies to a grid cell or to the bonus-word counter.
class FlyLetter final : public eng::Component {
public:
    /// The board this part serves; set by the board, reads as null once the board is gone.
    void SetBoard(WordRegionBase* board);
    /// Resource paths of the two templates (answers, bonus words).
    static constexpr const char* kAnswerPrefabPath = "Prefabs/FlyLetter";
    static constexpr const char* kExtraPrefabPath = "Prefabs/FlyExtraLetter";
    /// Edge of the letter's square; the end scale is cell size / this.
    static constexpr float kDesignSize = 120;

    eng::Ref<eng::Text> m_Text;
    eng::Ref<eng::Image> m_Bg;
    eng::SequencePtr m_Sequence;

    /// Shows the letter in upper case on the scenery's colour, above the other interface layers.
    void SetText(char16_t letter);
    /// Flies along a cubic Bézier path given as {end, control 1, control 2} in world units, then lands.
    void FlyLetterAni(const std::vector<eng::Vec3>& path, float flyTime, eng::Vec3 endScale, LineWord* lineWord,
                      int index, std::function<void(LineWord*, int)> onComplete);
    void FlyLetterAni(const std::vector<eng::Vec3>& path, float flyTime, eng::Vec3 endScale,
                      std::function<void()> onComplete);

    static eng::GameObject* BuildPrefab(eng::GameObject* parent, float size);

private:
    eng::Ref<WordRegionBase> m_board;
};
