#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/services/AbsentServices.h"
#include "core/services/Services.h"

namespace fakes {

/// An ad network that records every request. Videos are ready when `ready` says so; a shown video closes at once
/// with `rewarded` unless `holdVideos` keeps it open (then `CloseVideo` ends it).
class FakeAds final : public IAdService {
public:
    struct Log {
        bool ready = false;
        bool rewarded = true;
        bool holdVideos = false;
        std::vector<std::string> videos;
        std::vector<std::string> inters;
        std::function<void(bool)> pending;
    };
    explicit FakeAds(Log& log) : m_log(log) {}

    [[nodiscard]] bool IsAvailable() const override { return true; }
    [[nodiscard]] bool IsRewardAdReady() const override { return m_log.ready; }
    bool ShowVideo(const std::string& placement, std::function<void(bool)> onClosed) override {
        if (!m_log.ready) return false;
        m_log.videos.push_back(placement);
        if (m_log.holdVideos) m_log.pending = std::move(onClosed);
        else if (onClosed) onClosed(m_log.rewarded);
        return true;
    }
    [[nodiscard]] bool IsInterReady() const override { return true; }
    bool ShowInter(const std::string& placement, std::function<void()> onClosed) override {
        m_log.inters.push_back(placement);
        if (onClosed) onClosed();
        return true;
    }
    void RequestInterstitial() override {}
    void ShowBanner(bool) override {}
    void SetConsent(bool) override {}

private:
    Log& m_log;
};

/// A game server that counts what it was asked to send.
class FakeGameServer final : public IGameServerClient {
public:
    explicit FakeGameServer(int& uploads) : m_uploads(uploads) {}
    void Login(std::function<void()>) override {}
    void UploadScore() override { ++m_uploads; }
    void UploadNoSyncDateScore() override {}
    void UploadBalance() override {}
    void UploadNameHeadUrl() override {}
    void LoadRankList(RankType) override {}

private:
    int& m_uploads;
};

/// Remote settings with a chosen interstitial step.
class FakeRemoteSettings final : public IRemoteSettings {
public:
    explicit FakeRemoteSettings(const int& step) : m_step(step) {}
    void Refresh() override {}
    [[nodiscard]] bool IsBannerVisible(int) const override { return false; }
    [[nodiscard]] int InterstitalAdStep() const override { return m_step; }
    [[nodiscard]] int InterstitalAdStartLevel() const override {
        return AbsentRemoteSettings::kDefaultInterstitalAdStartLevel;
    }

private:
    const int& m_step;
};

} // namespace fakes
