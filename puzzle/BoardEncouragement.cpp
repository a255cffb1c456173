/*
 * Picks a praise word and shows it as a banner placed between the letter grid and the wheel.
 * Refresh chooses the word and passes it to the board's ShowEncourageEffect; Show creates the
 * banner and positions it. The two bounds helpers measure the free band and return false when
 * there is nothing to measure.
 */
#include "puzzle/BoardEncouragement.h"

#include <algorithm>

#include "core/ParseNumber.h"
#include "data/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "puzzle/EncourageEffect.h"
#include "puzzle/LetterCell.h"
#include "puzzle/Pan.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

namespace {
// The background used when the scenery names none that reads as a number.
constexpr int kDefaultBackground = 1;
} // namespace

void BoardEncouragement::Refresh(bool isLength) {
    AudioModule::Instance().PlayAudioEffect("encourage_show");
    const auto& list = isLength ? WordRegionBase::LengthEncourageWords : WordRegionBase::ShortEncourageWords;
    std::string word = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    // A draw that repeats the last word is replaced by the list's first entry. Both lists must
    // hold at least one word.
    if (word == m_board.LastEncourageWord) word = list.front();
    m_board.LastEncourageWord = word;
    m_board.ShowEncourageEffect(word, ParseNumberOr(m_board.m_gameScenery.enBgIndex, kDefaultBackground));
}

bool BoardEncouragement::GridBounds(Rect& out) const {
    GameObject* grid = m_board.m_RectParent.Get();
    if (!grid) return false;
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (LetterCell* cell : grid->GetComponentsInChildren<LetterCell>()) {
        const Rect r = cell->transform().LayoutBounds();
        // The first cell seeds the box, so the zero start values never widen it. Cells spanning
        // 100 to 150 and 160 to 210 give x 100 and width 110, not 210.
        if (!any) {
            x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
            any = true;
        }
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
    }
    // With no cells yet, the container's own bounds stand in for them.
    out = any ? Rect{x0, y0, x1 - x0, y1 - y0} : grid->transform().LayoutBounds();
    return true;
}

bool BoardEncouragement::WheelBounds(Rect& out) const {
    Pan* pan = m_board.GetPan();
    // A hidden wheel counts as absent, so the banner is not squeezed above empty space.
    if (!pan || !pan->gameObject().activeInHierarchy()) return false;
    out = pan->transform().LayoutBounds();
    return true;
}

void BoardEncouragement::Show(const std::string& word, int bgIndex) {
    GameObject* parent = m_board.m_EffectParent ? m_board.m_EffectParent.Get() : &m_board.gameObject();
    const std::string& path = m_board.m_EncouragePrefabPath;
    // A scene without the registered template still shows the standard effect.
    GameObject* fx = Prefabs::Has(path) ? Prefabs::Instantiate(path, parent) : EncourageEffect::BuildPrefab(parent);
    EncourageEffect* banner = fx ? fx->GetComponent<EncourageEffect>() : nullptr;
    if (!banner) return;
    // This is the fallback position, kept when the grid or wheel cannot be measured. Otherwise
    // PlaceInBand gets the grid's lower edge and the wheel's upper edge: a grid bottom at -90 and
    // a wheel top at -240 leave a band of 150.
    if (m_board.m_TextFlyParent) fx->transform().SetPosition(m_board.m_TextFlyParent->transform().position());
    // The letters are still landing when the banner comes: it takes the band between the grid and the wheel.
    if (Rect grid, wheel; GridBounds(grid) && WheelBounds(wheel))
        banner->PlaceInBand(grid.Center().x, grid.y, wheel.y + wheel.h);
    banner->ShowEffect(bgIndex, word, nullptr);
}
