/*
 * Tests the dictionary panel with a service that answers only when told to, so loading, success,
 * failure and late answers can each be examined. The first tests cover the pure functions that
 * decode an answer, build the page text and turn a drag distance into pages. The others open the
 * panel on a list of found words, release the held lookups through Answer, and inspect the five
 * recycled pages and the word store. Lookups gather in the fixture's m_calls, which the service
 * writes to but does not own.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/services/Services.h"
#include "data/DBManager.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/DictionaryPanel.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

/// A dictionary that keeps every lookup until the test answers it.
class HeldDictionary final : public IDictionaryService {
public:
    // One unanswered lookup. The page that asked stays in its loading state until done is called.
    struct Call {
        std::string word;
        Callback done;
    };
    explicit HeldDictionary(std::vector<Call>* calls) : m_calls(calls) {}
    // Returns without calling done, so no page can receive its text while it is still asking.
    void Fetch(const std::string& word, Callback done) override { m_calls->push_back({word, std::move(done)}); }

private:
    std::vector<Call>* m_calls;
};

class DictionaryPanelTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        DictionaryPanel::RegisterPrefab();
        // The service is handed the address of the fixture's list, which must therefore outlive
        // it; TearDown removes the service before the fixture is destroyed.
        Services::Install(std::make_unique<HeldDictionary>(&m_calls));
    }
    void TearDown() override {
        // The panels are closed and given a frame to go before the service is taken away, the
        // reverse of the set-up.
        UIManager::Instance().CloseAllUI();
        Frames(1);
        Services::ResetToAbsent();
        ScreensTest::TearDown();
    }
    // The found words are given oldest first and the panel shows them newest first; the second
    // argument names the word to open on.
    DictionaryPanel* Open(std::vector<std::string> found, const std::string& first = "") {
        auto* panel = dynamic_cast<DictionaryPanel*>(
            UIManager::Instance().ShowUI(DictionaryPanel::kPath, ParamList{std::any(std::move(found)), std::any(first)}));
        RunSeconds(0.5);
        return panel;
    }
    /// Answers every held lookup of `word` with `body`.
    void Answer(const std::string& word, bool ok, const std::string& body) {
        std::vector<HeldDictionary::Call> calls;
        // The held calls are moved to a local list first. A callback may start a new lookup, which
        // then lands in m_calls without disturbing the loop. Calls for other words go back in
        // their old order.
        calls.swap(m_calls);
        for (auto& c : calls)
            if (c.word == word) c.done(ok, body);
            else m_calls.push_back(std::move(c));
    }
    // The window has five pages and index 2 is the one in view.
    static DicPage* Middle(DictionaryPanel* panel) { return panel->m_DicPageList[2].Get(); }
    static std::string Shown(DicPage* page) {
        eng::Text* t = page->m_Message.Get();
        // A missing or hidden message counts as still loading, so a page that has not been
        // answered can be compared as plain text.
        return t && t->gameObject().activeSelf() ? t->text() : "<spinner>";
    }
    /// A drag on the middle page through the pointer, a few frames apart.
    static void Drag(eng::Vec2 from, eng::Vec2 to, int steps) {
        eng::Input::QueuePointer(eng::Input::PointerAction::Down, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // More steps make a slower drag over the same distance: 200 units in 4 steps is 50 per
            // frame, in 60 steps about 3.3. The page-turning test relies on this to tell a flick
            // from a slow drag.
            eng::Input::QueuePointer(eng::Input::PointerAction::Move, from + (to - from) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        eng::Input::QueuePointer(eng::Input::PointerAction::Up, to);
        Frames(1);
    }

    std::vector<HeldDictionary::Call> m_calls;
};

// Two senses with different parts of speech, one with markup inside its text, so one answer covers
// both the numbering and the stripping of tags.
const char* kCatAnswer =
    R"([{"word":"cat","partOfSpeech":"noun","text":"a small <xref>feline</xref> animal"},)"
    R"({"word":"cat","partOfSpeech":"verb","text":"to vomit"}])";

TEST(DictionaryText, HeadingInLowerCaseThenNumberedSensesWithoutCrossReferenceMarkup) {
    auto list = DictionaryPanel::DecodeDefinitions(kCatAnswer);
    ASSERT_TRUE(list);
    EXPECT_EQ(DictionaryPanel::BuildPageText("CaT", *list),
              "<size=56>cat</size>\n1. (noun) a small feline animal\n2. (verb) to vomit\n\n\n");
    EXPECT_EQ(DictionaryPanel::BuildPageText("zzz", {}), "<size=56>zzz</size>\nNo definition found.\n");
}

TEST(DictionaryText, OnlyAListOfObjectsDecodesAndMissingFieldsStayEmpty) {
    // One element that is not an object spoils the whole list: the answer with "b" after a proper
    // entry is refused, not shortened.
    for (const char* bad : {"", "{}", "{\"text\":\"x\"}", "[1,2]", "[{\"text\":\"a\"},\"b\"]", "not json"})
        EXPECT_FALSE(DictionaryPanel::DecodeDefinitions(bad)) << bad;
    // A field of the wrong type is treated like a missing one. The number 7 as partOfSpeech leaves
    // that field empty and does not reject the entry; the unknown field is ignored.
    auto list = DictionaryPanel::DecodeDefinitions(R"([{"text":"only text","extra":1,"partOfSpeech":7}])");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].text, "only text");
    EXPECT_EQ((*list)[0].partOfSpeech, "");
    EXPECT_EQ((*list)[0].word, "");
}

TEST(DictionaryText, PagesPassedRoundToTheNearestWithHalvesToEven) {
    // With a page width of 900, 450 is exactly half a page and rounds to the even 0, while 1350 is
    // one and a half and rounds to the even 2. One unit more, 451, already gives 1.
    const std::pair<float, int> cases[] = {{0, 0}, {449, 0}, {450, 0}, {451, 1}, {-451, -1}, {1350, 2}, {-1350, -2}, {900, 1}};
    for (auto [distance, pages] : cases) EXPECT_EQ(DictionaryPanel::PagesPassed(distance, 900), pages) << distance;
}

TEST_F(DictionaryPanelTest, OpensOnTheChosenWordOfTheReversedListAndAnUnknownOneStartsAtTheNewest) {
    DictionaryPanel* panel = Open({"act", "cat", "tac"}, "cat");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_WordList, (std::vector<std::string>{"tac", "cat", "act"}));
    EXPECT_EQ(panel->m_Index, 1);
    EXPECT_EQ(panel->m_PageNumText->text(), "2 / 3");
    // The window shows index-2 .. index+2, wrapping: act, tac, cat, act, tac.
    std::vector<std::string> words;
    for (auto& p : panel->m_DicPageList) words.push_back(p->m_Word);
    EXPECT_EQ(words, (std::vector<std::string>{"act", "tac", "cat", "act", "tac"}));
    EXPECT_TRUE(panel->m_LeftBtn->gameObject().activeSelf());
    UIManager::Instance().CloseAllUI();
    Frames(1);

    panel = Open({"act", "cat"}, "dog");
    // A word that is not in the list falls back to index 0, which is the newest one, here "cat".
    EXPECT_EQ(panel->m_Index, 0);
    EXPECT_EQ(panel->m_PageNumText->text(), "1 / 2");
}

TEST_F(DictionaryPanelTest, OneWordFillsOnlyTheMiddlePageAndOffersNoArrows) {
    DictionaryPanel* panel = Open({"cat"});
    EXPECT_FALSE(panel->m_LeftBtn->gameObject().activeSelf());
    EXPECT_FALSE(panel->m_RightBtn->gameObject().activeSelf());
    EXPECT_FALSE(panel->m_CanMoveX);
    // The four side pages stay empty, so a single word must not be requested five times.
    ASSERT_EQ(m_calls.size(), 1u) << "only the middle page asks";
    EXPECT_EQ(Middle(panel)->m_Word, "cat");
    EXPECT_EQ(Shown(Middle(panel)), "<spinner>");
    EXPECT_TRUE(Middle(panel)->m_Loading->activeSelf());
}

TEST_F(DictionaryPanelTest, AnAnswerIsStoredUnderTheServicesWordAndAnEmptyOneIsShownButNotStored) {
    DictionaryPanel* panel = Open({"zzz", "cat"});
    // Reversed, the list is cat, zzz, and the pages read cat, zzz, cat, zzz, cat. Each asks
    // separately, so answering "cat" once releases three lookups.
    ASSERT_EQ(m_calls.size(), 5u) << "every page asks for its word";
    Answer("cat", true, kCatAnswer);
    EXPECT_EQ(Shown(Middle(panel)).rfind("<size=56>cat</size>\n1. (noun) a small feline", 0), 0u);
    EXPECT_TRUE(Middle(panel)->m_Source->activeSelf());
    EXPECT_FALSE(Middle(panel)->m_Loading->activeSelf());
    Answer("zzz", true, "[]");
    EXPECT_EQ(Shown(panel->m_DicPageList[1].Get()), "<size=56>zzz</size>\nNo definition found.\n");

    const auto stored = DBManager::Instance().QueryOnlineWord({"cat", "zzz"});
    ASSERT_EQ(stored.count("cat"), 1u);
    // What is stored is the finished page text, not the raw answer, so it can be shown later
    // without decoding.
    EXPECT_EQ(stored.at("cat"), panel->m_DifDictionary.at("cat"));
    EXPECT_EQ(stored.count("zzz"), 0u);
    UIManager::Instance().CloseAllUI();
    Frames(1);

    // The next opening shows the stored text at once and asks only for the word without one.
    panel = Open({"zzz", "cat"});
    // Nothing has been answered since the panel reopened, so this text can only come from the
    // store.
    EXPECT_EQ(Shown(Middle(panel)), stored.at("cat"));
    for (const auto& c : m_calls) EXPECT_EQ(c.word, "zzz");
}

TEST_F(DictionaryPanelTest, FailuresAndUndecodableAnswersSayTheConnectionFailedAndAskAgainNextTime) {
    DictionaryPanel* panel = Open({"cat"});
    Answer("cat", false, "");
    EXPECT_EQ(Shown(Middle(panel)), DicPage::kFailureText);
    EXPECT_FALSE(Middle(panel)->m_Loading->activeSelf());
    EXPECT_FALSE(Middle(panel)->m_Source->activeSelf());
    UIManager::Instance().CloseAllUI();
    Frames(1);
    panel = Open({"cat"});
    // The failed lookup left nothing behind, so the word is requested once more when the panel
    // opens.
    ASSERT_EQ(m_calls.size(), 1u) << "asked again";
    Answer("cat", true, "{\"oops\":1}");
    EXPECT_EQ(Shown(Middle(panel)), DicPage::kFailureText);
    // An answer that arrives but does not decode is handled like a failed connection: it is
    // neither shown nor stored.
    EXPECT_TRUE(DBManager::Instance().QueryOnlineWord({"cat"}).empty());
}

TEST_F(DictionaryPanelTest, AnAnswerForAWordAPageNoLongerShowsLeavesThatPageAlone) {
    DictionaryPanel* panel = Open({"b", "a"});
    // Pages: a b [a] b a; the right arrow moves on to "b" and recycles the first page, still waiting for "a",
    // to the far end, where it must show "b".
    panel->OnRightClick();
    RunSeconds(0.3);
    EXPECT_EQ(panel->m_PageNumText->text(), "2 / 2");
    // This also answers the lookup the recycled page made while it still showed "a". That page
    // must ignore it and wait for the text of "b".
    Answer("a", true, R"([{"word":"a","partOfSpeech":"noun","text":"the letter"}])");
    Answer("b", true, R"([{"word":"b","partOfSpeech":"noun","text":"the other letter"}])");
    for (auto& p : panel->m_DicPageList) {
        SCOPED_TRACE(p->m_Word);
        // Each page must start with the heading of the word it holds now, which a late answer
        // written to the wrong page would break.
        EXPECT_EQ(Shown(p.Get()).rfind("<size=56>" + p->m_Word + "</size>", 0), 0u) << Shown(p.Get());
    }
}

TEST_F(DictionaryPanelTest, AVerticalDragScrollsTheTextAndASidewaysOneTurnsThePage) {
    DictionaryPanel* panel = Open({"b", "a"});
    std::string longText = R"([)";
    // Forty senses make the text taller than the page, so that there is something to scroll.
    for (int i = 0; i < 40; ++i) longText += std::string(i ? "," : "") + R"({"word":"a","partOfSpeech":"noun","text":"a long sense"})";
    Answer("a", true, longText + "]");
    Frames(2);
    DicPage* page = Middle(panel);
    eng::RectTransform& content = page->m_Message->transform();
    const float top = content.anchoredPosition.y;
    // Kept as a plain point. Pages are recycled when one is turned, but this spot remains the
    // middle of the view for all the drags below.
    const eng::Vec2 centre = page->transform().LayoutPosition();
    // Up by 400 with a 15 unit sideways wobble: a scroll.
    Drag(centre + eng::Vec2{0, -200}, centre + eng::Vec2{15, 200}, 10);
    RunSeconds(0.5);
    EXPECT_GT(content.anchoredPosition.y, top + 100) << "the text moved up";
    EXPECT_EQ(panel->m_Index, 0);
    EXPECT_EQ(panel->m_PageNumText->text(), "1 / 2");

    // Sideways past half a page, slowly: the next word.
    Drag(centre + eng::Vec2{300, 0}, centre + eng::Vec2{-300, 0}, 40);
    RunSeconds(0.5);
    EXPECT_EQ(panel->m_PageNumText->text(), "2 / 2");
    // The page in view is the third of five, so the parent rests two page widths to the left,
    // whichever word is shown.
    EXPECT_FLOAT_EQ(panel->m_PageParent->transform().anchoredPosition.x, -2 * panel->m_PageSpacingX) << "at rest";
    // Sideways a short way, slowly: back where it was, no page turned.
    Drag(centre + eng::Vec2{0, 0}, centre + eng::Vec2{200, 0}, 60);
    RunSeconds(0.5);
    EXPECT_EQ(panel->m_PageNumText->text(), "2 / 2");
    // The same distance as a quick flick: one page.
    Drag(centre + eng::Vec2{0, 0}, centre + eng::Vec2{200, 0}, 4);
    RunSeconds(0.5);
    EXPECT_EQ(panel->m_PageNumText->text(), "1 / 2");
}

} // namespace
