#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsImpl.h"
#include "ads/AdsWrapper.h"
#include "ads/LocalAdNetwork.h"
#include "core/services/Services.h"
#include "engine/core/GameObject.h"
#include "engine/util/Settings.h"
#include "tests/game/data/PlayerDataTestSupport.h"

namespace adstest {

/// A reporter that keeps every impression it is told of.
class RecordingReporter final : public ISessionReporter {
public:
    explicit RecordingReporter(std::vector<std::pair<std::string, std::string>>& shows) : m_shows(shows) {}
    void SessionStart() override {}
    void SessionEnd() override {}
    void AdShow(const std::string& adType, const std::string& placement) override { m_shows.emplace_back(adType, placement); }

private:
    std::vector<std::pair<std::string, std::string>>& m_shows;
};

/// Fresh player data, the ad settings of a test run (quick loads, a 1 s video, a 0.5 s interstitial), the real
/// ad service behind the seam and a reporter that records impressions.
class AdsTest : public playertest::PlayerDataTest {
protected:
    void SetUp() override {
        playertest::PlayerDataTest::SetUp();
        m_saved = eng::Settings::Get().Root();
        Set("ads.app_key", "0123abcd");
        Set("ads.fill", 1.0);
        Set("ads.load_delay", 0.2);
        Set("ads.video_seconds", 1.0);
        Set("ads.inter_seconds", 0.5);
        Set("ads.mode", "normal");
        Services::Install(std::make_unique<AdsService>());
        Services::Install(std::make_unique<RecordingReporter>(m_shows));
    }
    void TearDown() override {
        Services::ResetToAbsent();
        eng::Settings::Get().Clear();
        eng::Settings::Get().AddObject(m_saved);
        playertest::PlayerDataTest::TearDown();
    }
    static void Set(const std::string& path, const eng::Json& value) { eng::Settings::Get().Override(path, value); }

    /// The scene's ads facade (which starts the network) and a frame for it to settle.
    AdsWrapper* Scene() {
        auto* wrapper = eng::GameObject::Create("AdsWrapper")->AddComponent<AdsWrapper>();
        Frames(1);
        return wrapper;
    }
    static LocalAdNetwork& Net() { return *AdsImpl::Instance().Sdk(); }

    std::vector<std::pair<std::string, std::string>> m_shows;
    eng::Json m_saved;
};

} // namespace adstest
