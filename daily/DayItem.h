#pragma once
#include <string>

#include "core/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct DailyData;
namespace eng {
class Button;
class GameObject;
class Image;
class Text;
} // namespace eng

/// One day cell of the daily calendar: the day number, its stars and the solved mark.
class DayItem final : public eng::Component {
public:
    DateTime m_DateTime;
    eng::Color BgNormalColor, BgSelectedColor, BgDisabledColor, FontSelectedColor, FontNormalColor, FontFutureColor;
    std::string StarNormalSprite = "Textures/icons/star_small_empty";
    std::string StarSelectedSprite = "Textures/icons/star_small_full";
    /// The colour-safe palette's day stars: filled when earned, outlined when not.
    std::string SafeStarNormalSprite = "Textures/icons/star_safe_open";
    std::string SafeStarSelectedSprite = "Textures/icons/star_safe_full";

    eng::Ref<eng::Text> DayText;
    eng::Ref<eng::Image> BgImage;
    eng::Ref<eng::Button> ClickButton;
    eng::Ref<eng::GameObject> StarGroup;
    eng::Ref<eng::Image> Star1, Star2, Star3;
    eng::Ref<eng::Image> FinishImage;
    /// The ring around today.
    eng::Ref<eng::GameObject> TodayRing;

    /// Builds a cell of `edge` under `parent` (colours from the palette).
    static DayItem* Create(eng::GameObject* parent, float edge);
    /// Shows `dateTime` of the month of `m_selectDT`, today being `m_InitDT`; `dailyData` is its record or null.
    void SetDayUI(const DateTime& dateTime, const DateTime& m_selectDT, const DateTime& m_InitDT, const DailyData* dailyData);
    /// Shows or hides the stars and fills the first `count` (0..3; other counts change nothing).
    void ShowStar(int count, bool showGroup);
    /// Gives one star the selected sprite.
    void SetStarSelected(eng::Image* star);
    /// Star `index` (0..2).
    [[nodiscard]] eng::Image* StarAt(int index) const;
};
