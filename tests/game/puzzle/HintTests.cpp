/*
 * Uses the three hint kinds through Prop::CheckedProp on a loaded board and checks what they cost,
 * which letters they reveal and which task counters move. A test loads a level, sets coins or
 * owned units, arms a hint, then reads HintList at once and the cells' IsShow after running the
 * clock, because the data changes ahead of the effect. Counts, coins and open panels live in
 * singletons, so SetUp clears the hint counts before a test begins. The last tests cover the hint
 * buttons and the suggestion made to an idle player.
 */
#include <set>

#include "data/TaskType.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"
#include "puzzle/BoardHints.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"
#include "puzzle/PropButton.h"
#include "puzzle/PropController.h"
#include "puzzle/RocketPropEffect.h"
#include "screens/FreeCoinsPanel.h"
#include "tests/game/puzzle/PuzzleTestSupport.h"

namespace {

using puzzletest::PuzzleTest;

// Hint and SetCoins are meant to set the exact starting stock of a test, while Coins, Tasks and
// Revealed read the result. Comparing readings taken before and after a hint keeps the task checks
// independent of progress that was already there.
class HintTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        FreeCoinsPanel::RegisterPrefab();
        // PropController is a singleton, so a count or a hint left waiting by an earlier test
        // would decide how the next one pays. Starting at zero units makes coins the means of
        // payment unless a test grants units.
        for (PropType t : {PropType::RandomHint, PropType::CustomHint, PropType::RocketHint}) {
            Hint(t).Rest();
            Hint(t).SetCount(0);
        }
    }
    static Prop& Hint(PropType t) { return PropController::Instance().GetProp(t); }
    static void SetCoins(int coins) {
        auto& p = PlayerDataModule::Instance();
        // UpdateMoney takes a change, not a balance: with 500 held and 300 wanted it is passed
        // -200.
        p.UpdateMoney(coins - p.Money(), false);
    }
    static int Coins() { return PlayerDataModule::Instance().Money(); }
    static bool FreeCoinsOpen() {
        const auto& paths = UIManager::Instance().OpenPaths();
        return std::find(paths.begin(), paths.end(), FreeCoinsPanel::kPath) != paths.end();
    }
    /// Counts asked for the daily and the weekly task of a kind.
    static std::pair<int, int> Tasks(TaskType daily, TaskType weekly) {
        return {TaskProgress(daily), TaskProgress(weekly)};
    }
    /// The chosen-cell instruction, over the mask with the raised grid.
    bool InstructionShown() const {
        eng::GameObject* label = board->m_Wall2->FindDeep(BoardHints::kInstructionName);
        // A label that is absent or sits under a hidden parent counts as not shown, so the helper
        // can be called before, during and after the wait.
        if (!label || !label->activeInHierarchy()) return false;
        auto* text = label->GetComponent<eng::Text>();
        return text && text->text() == BoardHints::kInstructionText;
    }
    // Sums list entries, not grid positions: a letter where two words cross is in both HintLists
    // and adds 2.
    int Revealed() const {
        int n = 0;
        for (LineWord* w : board->GetLineWords()) n += static_cast<int>(w->HintList.size());
        return n;
    }
    // A word in the layout reads as answer, direction (1 across, 0 down), row, column: "act,0,0,1"
    // runs down from row 0, column 1. The alone answer and the extra words are emptied so that
    // nothing but the grid words takes part.
    static GameLevel Level(const std::string& letters, const std::string& layout) {
        GameLevel level = puzzletest::SmallLevel();
        level.letterString = letters;
        level.aloneAnswer = "";
        level.answerLayout = layout;
        level.extra = "";
        return level;
    }
};

TEST_F(HintTest, PaymentUsesAUnitThenCoinsElseOffersFreeCoins) {
    // A revealed value of -1 stands for "some letters, number not fixed"; zero or more is compared
    // exactly. The coin rows sit on both sides of a price: 299 is refused for the rocket and 300
    // is taken down to 0.
    struct Case {
        PropType kind;
        int owned, coins;
        int coinsAfter, ownedAfter, revealed;
        bool panel;
    };
    const Case cases[] = {
        {PropType::RandomHint, 3, 50, 50, 2, 2, false},   // a crossing letter counts in both words
        {PropType::RandomHint, 0, 150, 50, 0, 2, false},
        {PropType::RandomHint, 0, 80, 80, 0, 0, true},
        {PropType::RocketHint, 0, 299, 299, 0, 0, true},
        {PropType::RocketHint, 1, 0, 0, 0, -1, false},
        {PropType::RocketHint, 0, 300, 0, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 1000 + c.owned * 100 + c.coins);
        // One test body runs all rows, so the fixture is rebuilt by hand. Otherwise letters
        // revealed or a panel opened by one row would still be there for the next.
        TearDown();
        SetUp();
        // No alone answer: its coins would pay on the revealed letters.
        LoadAndEnter(Level("stac", puzzletest::SmallLevel().answerLayout));
        Hint(c.kind).SetCount(c.owned);
        SetCoins(c.coins);
        const bool armed = Hint(c.kind).CheckedProp();
        Frames(2);
        // CheckedProp reports whether the hint could be paid for, so its result must be the
        // opposite of the panel being offered.
        EXPECT_EQ(armed, !c.panel);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Hint(c.kind).Count(), c.ownedAfter);
        EXPECT_EQ(FreeCoinsOpen(), c.panel);
        // These two kinds act at once and must not stay checked, whether they were paid for or
        // refused.
        EXPECT_FALSE(Hint(c.kind).IsChecked);
        // The rocket's entry count depends on how many crossings are among its picks, since a
        // crossing adds two entries, so its rows ask just for a count above zero.
        if (c.revealed >= 0) EXPECT_EQ(Revealed(), c.revealed);
        else EXPECT_GT(Revealed(), 0);
    }
}

TEST_F(HintTest, RandomHintTakesCrossingsFirstThenAShortestWordWithoutLetters) {
    //   C A T S
    //   . C . .
    //   . T . .
    //   . . . .
    //   S A C .      SAC and SCAT cross nothing
    //   . . . .
    //   S C A T
    LoadAndEnter(Level("stac", "4_7_cats,1,0,0|act,0,0,1|sac,1,4,0|scat,1,6,0"));
    SetCoins(1000);
    // The one crossing is the A at row 0, column 1, which is index 1 in CATS and index 0 in ACT. A
    // single reveal therefore has to write both lists, and it leaves no uncovered crossing for the
    // next hint.
    ASSERT_TRUE(Hint(PropType::RandomHint).CheckedProp());
    EXPECT_EQ(board->GetLineWord("cats")->HintList, std::vector<int>{1});
    EXPECT_EQ(board->GetLineWord("act")->HintList, std::vector<int>{0});
    EXPECT_TRUE(board->GetAllUnShowOverlapNoCoverCellList().empty());

    // CATS and ACT now have a letter each, so the choice is between SAC with 3 letters and SCAT
    // with 4, and the shorter one wins. Two hints at 100 coins bring 1000 down to 800.
    ASSERT_TRUE(Hint(PropType::RandomHint).CheckedProp());
    EXPECT_EQ(board->GetLineWord("sac")->HintList.size(), 1u);
    EXPECT_TRUE(board->GetLineWord("scat")->HintList.empty());
    EXPECT_EQ(Coins(), 800);
    // The letters show with the effect and are saved.
    Seconds(1.5);
    EXPECT_TRUE(board->GetLineWord("cats")->GetCell(1)->IsShow);
    EXPECT_NE(Stored().find("sac"), std::string::npos);
}

TEST_F(HintTest, RocketRevealsFiveLettersAcrossTheWordsAndFliesToThem) {
    LoadAndEnter(Level("stac", puzzletest::SmallLevel().answerLayout));
    SetCoins(300);
    ASSERT_TRUE(Hint(PropType::RocketHint).CheckedProp());
    EXPECT_EQ(Coins(), 0);
    // CATS, ACT and SAT share two cells: five picks reveal five grid positions, at least one in every word.
    std::set<std::pair<int, int>> cells;
    // Cells are gathered by grid position, so a crossing listed by two words is inserted twice but
    // counted once. Adding up the list sizes could give more than five.
    for (LineWord* w : board->GetLineWords()) {
        EXPECT_FALSE(w->HintList.empty()) << w->Answer;
        for (int i : w->HintList) cells.insert({w->GetCell(i)->V2Index.x, w->GetCell(i)->V2Index.y});
    }
    EXPECT_EQ(cells.size(), 5u);
    EXPECT_TRUE(Played("rocket_launch"));
    // The wait covers the launch delay, five launch intervals and one flight, plus a small margin,
    // so the last rocket has landed before the explosions are counted.
    Seconds(RocketPropEffect::kLaunchDelay + 5 * RocketPropEffect::kLaunchInterval + RocketPropEffect::kFlySeconds + 0.1);
    EXPECT_EQ(CountOf(eng::Journal::Sounds(), "rocket_explode"), 5);
    for (LineWord* w : board->GetLineWords())
        for (int i : w->HintList) EXPECT_TRUE(w->GetCell(i)->IsShow) << w->Answer << i;
}

TEST_F(HintTest, RocketOnTheLastWordPaysForWhatItRevealedAndAFailedHintIsFree) {
    LoadAndEnter(Level("tac", "3_1_cat,1,0,0"));
    SetCoins(1000);
    const auto tasksBefore = Tasks(TaskType::DailyTaskRocket, TaskType::WeekTaskRocket);
    // CAT has just three letters, fewer than the five a rocket can reveal. It still costs the full
    // 300, taking 1000 to 700, and the word becomes complete in the data at once.
    ASSERT_TRUE(Hint(PropType::RocketHint).CheckedProp());
    EXPECT_EQ(board->GetLineWord("cat")->HintList.size(), 3u);
    EXPECT_TRUE(board->GetLineWord("cat")->IsDataShow);
    EXPECT_EQ(Coins(), 700);
    const auto tasksPaid = Tasks(TaskType::DailyTaskRocket, TaskType::WeekTaskRocket);
    EXPECT_EQ(tasksPaid, std::make_pair(tasksBefore.first + 1, tasksBefore.second + 1));

    // Nothing is left to reveal: no charge, the failure logged; the use still counts for the tasks.
    const auto hintTasksBefore = Tasks(TaskType::DailyTaskHint, TaskType::WeekTaskHint);
    // Success shows in the log and the unchanged coins; the return value of CheckedProp is not
    // checked here. Both counters of a kind must still rise by one, so counting a use may not be
    // tied to payment.
    for (PropType kind : {PropType::RandomHint, PropType::RocketHint}) {
        Hint(kind).CheckedProp();
        EXPECT_TRUE(eng::Log::RecentContains("Use Prop Fail: " + Prop::TypeName(kind)));
    }
    EXPECT_EQ(Coins(), 700);
    EXPECT_EQ(Tasks(TaskType::DailyTaskRocket, TaskType::WeekTaskRocket),
              std::make_pair(tasksPaid.first + 1, tasksPaid.second + 1));
    EXPECT_EQ(Tasks(TaskType::DailyTaskHint, TaskType::WeekTaskHint),
              std::make_pair(hintTasksBefore.first + 1, hintTasksBefore.second + 1));
}

TEST_F(HintTest, ChosenCellHintCancelledCostsNothingAndAChosenCellIsPaidAndCounted) {
    // The crossword scene builds the mask and the cancel button; the bare test board has none.
    board->m_MaskBtn = eng::GameObject::Create("m_MaskBtn", board->m_Wall->parent());
    board->m_MaskBtn->AddComponent<eng::Image>();
    board->m_CancelCustomHintBtn = eng::GameObject::Create("m_CancelCustomHintBtn", board->m_Wall->parent());
    LoadAndEnter();
    SetCoins(500);
    const auto before = Tasks(TaskType::DailyTaskBullseye, TaskType::WeekTaskBullseye);
    Prop& custom = Hint(PropType::CustomHint);
    // Arming this hint takes no coins yet. It leaves the prop checked and the board waiting until
    // a cell is chosen or the hint is cancelled.
    ASSERT_TRUE(custom.CheckedProp());
    EXPECT_TRUE(custom.IsChecked);
    EXPECT_TRUE(board->IsCustomHintWaiting());
    EXPECT_TRUE(Played("custom_preuse"));
    EXPECT_TRUE(board->m_MaskBtn->activeSelf());
    // While the hint waits, the grid hangs under m_Wall2 and so is raised over the mask;
    // cancelling must hang it back under m_Wall.
    EXPECT_EQ(board->m_RectParent->parent(), board->m_Wall2.Get());
    EXPECT_TRUE(board->GetLineWord("cats")->GetCell(2)->m_SquareIamge->gameObject().activeSelf());
    EXPECT_TRUE(InstructionShown()) << "the player is told what to do while the hint waits";

    // Cancelling has to undo all that arming did: instruction, checked state, mask, grid parent
    // and cell squares. Coins, letters and task counters must be as they were, which shows that
    // they change when a cell is picked.
    board->CancelCustomHint();
    EXPECT_FALSE(InstructionShown());
    EXPECT_FALSE(custom.IsChecked);
    EXPECT_FALSE(board->IsCustomHintWaiting());
    EXPECT_FALSE(board->m_MaskBtn->activeSelf());
    EXPECT_EQ(board->m_RectParent->parent(), board->m_Wall.Get());
    EXPECT_FALSE(board->GetLineWord("cats")->GetCell(2)->m_SquareIamge->gameObject().activeSelf());
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(Revealed(), 0);
    EXPECT_EQ(Tasks(TaskType::DailyTaskBullseye, TaskType::WeekTaskBullseye), before);

    // Arming again after a cancel proves that no waiting state was left behind.
    ASSERT_TRUE(custom.CheckedProp());
    EXPECT_TRUE(InstructionShown());
    Frames(2);
    board->GetLineWord("cats")->GetCell(2)->OnCellClick();
    EXPECT_FALSE(board->IsCustomHintWaiting());
    EXPECT_FALSE(InstructionShown());
    // The chosen index is recorded straight away and the 200 coins are taken, 500 to 300; the
    // letter itself is checked after the effect has had time to run.
    EXPECT_EQ(board->GetLineWord("cats")->HintList, std::vector<int>{2});
    EXPECT_EQ(Revealed(), 1);
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(Tasks(TaskType::DailyTaskBullseye, TaskType::WeekTaskBullseye),
              std::make_pair(before.first + 1, before.second + 1));
    EXPECT_TRUE(Played("custom_use"));
    Seconds(1.5);
    EXPECT_TRUE(board->GetLineWord("cats")->GetCell(2)->IsShow);
}

TEST_F(HintTest, TheCellsOwnButtonAnswersTheFirstChosenCellHintOfALevel) {
    board->m_MaskBtn = eng::GameObject::Create("m_MaskBtn", board->m_Wall->parent());
    board->m_MaskBtn->AddComponent<eng::Image>();
    board->m_CancelCustomHintBtn = eng::GameObject::Create("m_CancelCustomHintBtn", board->m_Wall->parent());
    LoadAndEnter(Level("stac", puzzletest::SmallLevel().answerLayout));
    SetCoins(500);
    ASSERT_TRUE(Hint(PropType::CustomHint).CheckedProp());
    // What a tap on the cell does: its button, wired when the cell was built.
    board->GetLineWord("cats")->GetCell(2)->m_CellBtn->onClick.Invoke();
    EXPECT_FALSE(board->IsCustomHintWaiting());
    EXPECT_EQ(board->GetLineWord("cats")->HintList, std::vector<int>{2});
    EXPECT_EQ(Coins(), 300);
}

TEST_F(HintTest, SuggestionPrefersOwnedThenCheaperHints) {
    struct Case {
        int random, custom, rocket;
        PropType expected;
    };
    // With nothing owned the cheapest kind is suggested. Otherwise the cheapest owned kind wins
    // and the number of units does not matter: one custom hint beats two rockets in the third row.
    const Case cases[] = {
        {0, 0, 0, PropType::RandomHint},
        {0, 0, 2, PropType::RocketHint},
        {0, 1, 2, PropType::CustomHint},
        {1, 1, 1, PropType::RandomHint},
    };
    for (const Case& c : cases) {
        Hint(PropType::RandomHint).SetCount(c.random);
        Hint(PropType::CustomHint).SetCount(c.custom);
        Hint(PropType::RocketHint).SetCount(c.rocket);
        EXPECT_EQ(PropController::Instance().GetFirstTipProp().Name, c.expected) << c.random << c.custom << c.rocket;
    }
}

TEST_F(HintTest, ButtonShowsThePriceUntilAUnitIsOwnedAndFollowsTheCount) {
    eng::GameObject* go = eng::GameObject::Create("m_RocketHintBtn", board->m_Wall.Get());
    eng::GameObject* price = eng::GameObject::Create("PriceTag", go);
    auto* priceText = price->AddComponent<eng::Text>();
    PropButton* button = PropButton::Attach(go, PropType::RocketHint, price, priceText);
    Frames(1);
    EXPECT_EQ(priceText->text(), "300");
    EXPECT_TRUE(price->activeSelf());
    EXPECT_FALSE(button->m_FreeObj->activeSelf());

    // No frame is run before the checks, so the button must follow the count change itself rather
    // than poll for it later.
    Hint(PropType::RocketHint).AddProp(2, true);
    EXPECT_FALSE(price->activeSelf());
    EXPECT_TRUE(button->m_FreeObj->activeSelf());
    EXPECT_EQ(button->m_NumText->text(), "2");
    // A frame passes so that the destruction is carried out before the count changes again. The
    // last AddProp has no expectation after it; the test passes if nothing reaches the destroyed
    // button.
    eng::GameObject::Destroy(go);
    Frames(1);
    // The destroyed button no longer listens.
    Hint(PropType::RocketHint).AddProp(1, true);
}

} // namespace

namespace {

TEST_F(HintTest, IdleSuggestionLandsOnTheSuggestedButtonAfterFortySecondsAndRepeats) {
    eng::GameObject* layer = board->m_Wall->parent();
    board->m_RandomBtn = eng::GameObject::Create("m_RandomBtn", layer);
    board->m_CustomHintBtn = eng::GameObject::Create("m_CustomHintBtn", layer);
    board->m_RocketHintBtn = eng::GameObject::Create("m_RocketHintBtn", layer);
    // With an icon already in the button, a tip found at child 0 must have been put in front of it
    // in the child order, which is what tipOn looks for.
    eng::GameObject::Create("Icon", board->m_RocketHintBtn.Get());
    Hint(PropType::RocketHint).SetCount(1);
    LoadAndEnter();
    auto tipOn = [](eng::GameObject* button) {
        return button->childCount() > 0 && button->GetChild(0)->name() == "HintTip";
    };
    // Stops 1.5 s before the 40 s mark, then the next step of 2 s ends about half a second past
    // it.
    Seconds(WordRegionBase::kIdleHintSeconds - 1.5);
    EXPECT_FALSE(tipOn(board->m_RocketHintBtn.Get()));
    Seconds(2);
    EXPECT_TRUE(tipOn(board->m_RocketHintBtn.Get())) << "owned rocket hints come first";

    // Without owned units the next suggestion, 42 s after the first, moves to the random hint.
    Hint(PropType::RocketHint).SetCount(0);
    // Play stands at about 40.5 s here. Adding 40 + 2 - 1 gives 81.5 s, just short of the second
    // suggestion at 82 s, and the following 1.5 s crosses it.
    Seconds(WordRegionBase::kIdleHintSeconds + WordRegionBase::kHintTipSeconds - 1);
    EXPECT_FALSE(tipOn(board->m_RandomBtn.Get()));
    Seconds(1.5);
    EXPECT_TRUE(tipOn(board->m_RandomBtn.Get()));
    // The earlier tip must be gone from the rocket button, so no more than one of the two carries
    // it.
    EXPECT_FALSE(tipOn(board->m_RocketHintBtn.Get()));
}

} // namespace
