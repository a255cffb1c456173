#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace eng {
class CanvasGroup;
class Image;
class Text;
} // namespace eng

/// The encouragement banner: a word on a scenery's banner that pops in, holds, sinks away and goes.
class EncourageEffect final : public eng::Component {
public:
    /// Resource path of the banner template.
    static constexpr const char* kPrefabPath = "Prefabs/EncourageEffect";
    /// Banner size at rest; it grows to kGrowScale times that.
    static constexpr float kWidth = 720, kHeight = 200, kGrowScale = 1.3f;
    /// The least the banner is shrunk to fit a narrow band; below that it keeps clear of the grid only.
    static constexpr float kMinFit = 0.45f;

    eng::Ref<eng::CanvasGroup> m_FadeGroup;
    eng::Ref<eng::Text> m_Text;
    eng::Ref<eng::Image> m_Banner;
    /// Holds the picture and the word; scaled to fit the room the board leaves.
    eng::Ref<eng::GameObject> m_Body;
    /// Banner pictures by scenery banner number (1 is the first).
    std::vector<std::string> BannerSpriteList;
    eng::SequencePtr m_Sequence;

    /// Which banner picture (counting from 0) a scenery banner number picks; the first when out of range.
    [[nodiscard]] static int BannerIndex(int EnbgIndex, int count);

    /// Shows `EncourageStr` on banner `EnbgIndex`; runs `Callback` and removes the banner at the end.
    void ShowEffect(int EnbgIndex, const std::string& EncourageStr, std::function<void()> Callback);

    /// The body scale that fits a banner grown to full size into `room` layout units of height.
    [[nodiscard]] static float FitScale(float room);
    /// Puts the banner at layout x `centreX`, in the band between layout heights `top` and `bottom` (y up):
    /// centred and shrunk to fit, or hanging just below `top` when even the least size does not fit.
    void PlaceInBand(float centreX, float top, float bottom);

    /// Builds the banner under `parent`.
    static eng::GameObject* BuildPrefab(eng::GameObject* parent);
    /// Registers the banner template (once).
    static void RegisterPrefab();

    void OnDestroy() override;
};
