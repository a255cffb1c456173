/*
 * Takes pictures of the rank list and the dictionary panel with made-up data in place of online
 * answers. The rank list is opened first and gets its rows later through an event, which leaves
 * time for a picture of the loading state. The dictionary asks an installed service, so that
 * service has to be in place before the panel is shown.
 */
#include <cstdlib>
#include <memory>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/UiBuild.h"
#include "core/services/Services.h"
#include "engine/ui/Image.h"
#include "online/RankListPanel.h"
#include "screens/DictionaryPanel.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

/// Answers every lookup at once with one body, or fails.
class FixedDictionary final : public IDictionaryService {
public:
    FixedDictionary(bool ok, std::string body) : m_ok(ok), m_body(std::move(body)) {}
    // Calls back before returning and ignores the word asked for, so no lookup stays pending.
    void Fetch(const std::string&, Callback done) override { done(m_ok, m_body); }

private:
    bool m_ok;
    std::string m_body;
};

// Pictures for looking at, not assertions: set WT_SCREENSHOT_DIR to write them.
class RankAndDictionaryShots : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        const char* dir = std::getenv("WT_SCREENSHOT_DIR");
        ASSERT_TRUE(dir && *dir) << "run through ./dev shots DIR (WT_SCREENSHOT_DIR)";
        m_dir = dir;
        auto* bg = UiBuild::Fill("Background", m_canvas)->AddComponent<eng::Image>();
        bg->SetSpritePath("bg/bg_meadow");
        bg->raycastTarget = false;
        RankListPanel::RegisterPrefab();
        DictionaryPanel::RegisterPrefab();
    }
    // Takes out the dictionary a test installed, so that it does not carry over into the next
    // test.
    void TearDown() override {
        Services::ResetToAbsent();
        ScreensTest::TearDown();
    }
    void Shot(const std::string& name) {
        std::string error;
        EXPECT_TRUE(eng::Engine::Get().Screenshot(m_dir + "/" + name + ".png", &error)) << error;
    }
    std::string m_dir;
};

TEST_F(RankAndDictionaryShots, RankListTabs) {
    // The UID set here is the one self_rank carries below; the listed ids run from 100 to 139 and
    // never match it.
    PlayerDataModule::Instance().SetUID(7);
    PlayerDataModule::Instance().SetName("Me");
    PlayerDataModule::Instance().SetHeadUrl("head_05");
    PlayerDataModule::Instance().SetIntelligenceNum(4321);
    UIManager::Instance().ShowUI(RankListPanel::kPath, ParamList{});
    RunSeconds(0.2);
    Shot("rank_loading");
    RunSeconds(0.6);
    RankListData data;
    // Forty rows with scores from 9000 down to 9000 - 150 * 39 = 3150. Picture names are padded to
    // two digits and start over after head_18, so row 19 uses head_00 again.
    for (int i = 0; i < 40; ++i)
        data.rank_list.push_back({100 + i, i + 1, 9000 - 150 * i, "Player " + std::to_string(i + 1),
                                  "head_" + std::string(i % 19 < 10 ? "0" : "") + std::to_string(i % 19)});
    data.self_rank = {7, 0, 0, "old", ""};
    data.rank_type = "AllRank";
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_RANKLIST, data);
    RunSeconds(0.3);
    Shot("rank_all_time");
    if (auto* panel = dynamic_cast<RankListPanel*>(UIManager::Instance().GetUI(RankListPanel::kPath)))
        panel->SelectTab(RankType::WeekRank);
    RunSeconds(0.1);
    data.rank_type = "WeekRank";
    // The weekly list reuses the same rows with smaller scores: 9000 / 30 = 300 for the first and
    // 3150 / 30 = 105 for the last.
    for (auto& r : data.rank_list) r.score /= 30;
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_RANKLIST, data);
    RunSeconds(0.3);
    Shot("rank_weekly");
}

TEST_F(RankAndDictionaryShots, DictionaryPages) {
    // Builds a JSON array of twelve equal entries, with a comma before each but the first; the
    // closing bracket is added where the service is installed.
    std::string body = "[";
    for (int i = 0; i < 12; ++i)
        body += std::string(i ? "," : "") +
                R"({"word":"set","partOfSpeech":"verb","text":"put into a certain place or abstract location; )"
                R"(<xref>put</xref> a certain state or condition upon something, for a long while"})";
    Services::Install(std::make_unique<FixedDictionary>(true, body + "]"));
    UIManager::Instance().ShowUI(DictionaryPanel::kPath,
                                 ParamList{std::any(std::vector<std::string>{"set", "net"}), std::any(std::string("set"))});
    RunSeconds(0.6);
    Shot("dictionary_long");
    // The first panel is closed and given time to go before the failing service replaces the
    // working one.
    UIManager::Instance().CloseAllUI();
    RunSeconds(0.5);
    Services::Install(std::make_unique<FixedDictionary>(false, ""));
    UIManager::Instance().ShowUI(DictionaryPanel::kPath,
                                 ParamList{std::any(std::vector<std::string>{"zzz"}), std::any(std::string())});
    RunSeconds(0.6);
    Shot("dictionary_failed");
}

} // namespace
