/*
 * Builds the real crossword scene on a large grid and checks what is drawn over what and what
 * covers what. SetUp loads the catalogue, enters the level and finds three words, so the tests see
 * a board in play. Draw order is read from UiSystem's item list, where a later item is drawn on
 * top, and overlaps are tested on layout bounds. Two tests need no scene: one checks the banner's
 * scaling rule, the other searches the board's SVG files for translucent fills.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "core/MessagePanel.h"
#include "core/UIManager.h"
#include "data/DataModule.h"
#include "data/PlayerDataModule.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "puzzle/CrossGameScene.h"
#include "puzzle/EncourageEffect.h"
#include "puzzle/LetterCell.h"
#include "puzzle/Pan.h"
#include "puzzle/PanLetter.h"
#include "puzzle/WordRegion.h"
#include "widgets/EffectLayerManager.h"
#include "widgets/EffectLayerTemplates.h"
#include "tests/game/puzzle/PuzzleTestSupport.h"

namespace {

// A white-letter city scenery holding the largest grid of the catalogue (11 x 8, level 3000's layout).
const char* kCatalogue = R"({"countryList":[{"lastLevel":3000,"sceneryList":[
{"sceneryId":"8","countryId":"1","lastLevel":3000,"sceneryName":"city","themeId":1,"bgColor":"#5b3cc4","enBgIndex":"3","levelList":[
{"level":"3000","sceneryId":"8","letterString":"moisture","aloneAnswer":"omit","answerLayout":"11_8_most,0,0,2|item,0,0,9|merit,0,1,4|more,1,2,6|outer,0,2,7|store,1,3,1|omit,0,4,0|user,0,4,10|moisture,1,5,0|rise,1,6,7|true,1,7,0","extra":""}]}]}]})";

using eng::GameObject;
using eng::Rect;

/// The real crossword scene on the largest grid, a few words found, under a scenery layer.
class Layering : public puzzletest::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        // The catalogue has to be in place before level 3000 is made current and its board is
        // built from it.
        DataModule::Instance().InitCommonGameData(kCatalogue);
        eng::World::Get().RegisterScene("LayeringTest", [](eng::Scene&) { CrossGameScene::BuildObjects(); });
        EffectLayerManager::Instance();
        PlayerDataModule::Instance().SetCurrentLevel("3000");
        eng::World::Get().LoadSceneAsync("LayeringTest");
        // The scene loads asynchronously, so frames must run before its board can be found.
        Frames(2);
        board = WordRegion::Instance();
        ASSERT_NE(board, nullptr);
        board->Init("3000");
        // Lets the opening finish before answers are given; the later wait lets the effects of the
        // found words run out, so they do not disturb the measurements.
        Seconds(1.2);
        for (const char* word : {"most", "item", "moisture"}) board->CheckAnswer(word);
        Seconds(2.5);
    }

    // Returns null when no root has that name. Helpers that call it use the result directly, so
    // they need the scene to be loaded.
    static GameObject* Canvas() {
        for (GameObject* root : eng::World::Get().Roots())
            if (root->name() == "GameCanvas") return root;
        return nullptr;
    }
    // Walks up the parents starting from the object itself, so an object counts as being under
    // itself.
    static bool Under(const GameObject* object, const GameObject* ancestor) {
        for (const GameObject* o = object; o; o = o->parent())
            if (o == ancestor) return true;
        return false;
    }
    std::vector<Rect> CellBounds() const {
        std::vector<Rect> out;
        for (LetterCell* cell : Canvas()->GetComponentsInChildren<LetterCell>()) out.push_back(cell->transform().LayoutBounds());
        return out;
    }
    /// What the toast must leave visible: the header row and the buttons just below it.
    static std::vector<GameObject*> HeaderParts() {
        std::vector<GameObject*> out;
        for (const char* name : {"m_BackBtn", "m_Level", "MoneyButton", "m_LuckyBtn", "m_WordOnlineBtn",
                                 "MakeMoneyButton", "LifeNumButton"})
            if (GameObject* o = Canvas()->FindDeep(name); o && o->activeInHierarchy()) out.push_back(o);
        return out;
    }

    // Hides the member of the same name in the base class: this one is the board the scene built,
    // and code in the base does not see it.
    WordRegion* board = nullptr;
};

TEST_F(Layering, EverySceneryLayerSortsBelowTheBoard) {
    GameObject* canvas = Canvas();
    ASSERT_NE(canvas, nullptr);
    EffectLayerManager& layers = EffectLayerManager::Instance();
    // Compares the highest index of a scenery graphic with the lowest index of a board graphic, so
    // one misplaced item is enough to fail. A frame is run first to bring the item list up to date
    // with the layer just loaded.
    auto check = [&](const std::string& what) {
        Frames(1);
        const auto& items = eng::UiSystem::Get().items();
        int lastScenery = -1, firstBoard = -1, sceneryCount = 0;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            eng::Graphic* g = items[static_cast<size_t>(i)].graphic.Get();
            // An item whose graphic no longer exists is skipped.
            if (!g) continue;
            if (Under(&g->gameObject(), &layers.gameObject())) lastScenery = i, ++sceneryCount;
            else if (firstBoard < 0 && Under(&g->gameObject(), canvas)) firstBoard = i;
        }
        // Without this the comparison would mean nothing: with no scenery found, lastScenery stays
        // -1 and is below any board index.
        ASSERT_GT(sceneryCount, 0) << what;
        ASSERT_GE(firstBoard, 0) << what;
        EXPECT_LT(lastScenery, firstBoard) << what << ": a scenery object draws over the board";
    };
    for (const char* name : EffectLayerTemplates::kSceneryNames) {
        layers.LoadEffectLayer(EffectLayerTemplates::SceneryLayerPath(name), false, SortLayer::Default);
        Seconds(0.7);
        check(name);
    }
    // A layer asked for on the board's own sorting layer, and the dissolve's pieces while they fly.
    layers.LoadEffectLayer("bg/bg_meadow", true, SortLayer::UI);
    Seconds(1.6);
    check("dissolve on the UI layer");
}

TEST_F(Layering, TheToastKeepsClearOfTheHeaderAndTheGrid) {
    MessagePanel::Show("Oops! The short video is not ready!");
    Seconds(0.3);
    auto* toast = dynamic_cast<MessagePanel*>(UIManager::Instance().GetUI(MessagePanel::kPath));
    ASSERT_NE(toast, nullptr);
    // Measures the content box of the toast rather than the whole panel.
    const Rect box = toast->m_Content->transform().LayoutBounds();
    const auto header = HeaderParts();
    ASSERT_GE(header.size(), 5u);
    for (GameObject* part : header)
        EXPECT_FALSE(box.Overlaps(part->transform().LayoutBounds())) << "the toast covers " << part->name();
    for (const Rect& cell : CellBounds()) EXPECT_FALSE(box.Overlaps(cell)) << "the toast covers a grid cell";
    // On top of every board graphic, the header's coin and heart layers included.
    Frames(1);
    const auto& items = eng::UiSystem::Get().items();
    ASSERT_FALSE(items.empty());
    // The last item is the one drawn on top. It has to belong to the toast, or something on the
    // board would be painted over the message.
    eng::Graphic* top = items.back().graphic.Get();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(Under(&top->gameObject(), &toast->gameObject())) << "drawn last: " << top->gameObject().name();
}

TEST_F(Layering, TheEncouragementBannerAtFullSizeKeepsClearOfGridAndWheel) {
    board->RefreshEncourageWord(true);
    // Grown to its full 1.3 from 0.3 s on, held until 1.1 s.
    Seconds(0.5);
    EncourageEffect* banner = Canvas()->GetComponentsInChildren<EncourageEffect>().empty()
                                  ? nullptr
                                  : Canvas()->GetComponentsInChildren<EncourageEffect>().front();
    ASSERT_NE(banner, nullptr);
    EXPECT_NEAR(banner->transform().localScale.x, EncourageEffect::kGrowScale, 0.01f);
    const Rect box = banner->m_Banner->transform().LayoutBounds();
    for (const Rect& cell : CellBounds()) EXPECT_FALSE(box.Overlaps(cell)) << "the banner covers a grid cell";
    // The disc's rim may pass under a banner squeezed into a narrow band; its letters never.
    const auto letters = board->GetPan()->gameObject().GetComponentsInChildren<PanLetter>();
    ASSERT_FALSE(letters.empty());
    for (PanLetter* letter : letters)
        EXPECT_FALSE(box.Overlaps(letter->transform().LayoutBounds())) << "the banner covers a wheel letter";
    // Keeping clear of everything could also be met by shrinking the banner to nothing, so a least
    // height is required as well.
    EXPECT_GT(box.h, 0.45f * EncourageEffect::kHeight) << "still a banner, not a speck";
}

TEST(EncourageFit, ShrinksToTheRoomWithinItsLimits) {
    // The scale is the room divided by the banner's height at full growth, held between kMinFit
    // and 1. Twice the full height gives 1, six tenths gives 0.6, and little or negative room
    // gives kMinFit.
    const float full = EncourageEffect::kHeight * EncourageEffect::kGrowScale;
    EXPECT_FLOAT_EQ(EncourageEffect::FitScale(full * 2), 1.f) << "never grows past its design size";
    EXPECT_FLOAT_EQ(EncourageEffect::FitScale(full * 0.6f), 0.6f);
    EXPECT_FLOAT_EQ(EncourageEffect::FitScale(10), EncourageEffect::kMinFit);
    EXPECT_FLOAT_EQ(EncourageEffect::FitScale(-50), EncourageEffect::kMinFit) << "wheel above the grid's bottom";
}

// Art drawn over scenery must be opaque: a translucent fill lets clouds, suns and windows show through.
TEST(OpaqueBoardArt, EmptyCellWheelDiscAndToastHaveNoTranslucentFill) {
    for (const char* file : {"Textures/board/cell_bg_0", "Textures/board/cell_bg_1", "Textures/board/wheel_bg_1",
                             "Textures/ui/toast_bg"}) {
        // Reads the art from the source tree, so the test depends on WT_SOURCE_DIR and not on the
        // working directory.
        std::ifstream in(std::string(WT_SOURCE_DIR) + "/assets/" + file + ".svg");
        ASSERT_TRUE(in) << file;
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string svg = ss.str();
        // Matches a value of 0 or 0 with decimals, so opacity="0.5" is found and opacity="1" is
        // not. The character before the name must be a space or a quote, or the name starts the
        // text, which leaves stroke-opacity out.
        static const std::regex translucent(R"((^|[\s"])(opacity|fill-opacity|stop-opacity)="0(\.\d+)?")");
        EXPECT_FALSE(std::regex_search(svg, translucent)) << file;
    }
}

} // namespace
