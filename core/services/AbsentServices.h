#pragma once
#include "core/services/Services.h"

/// The answers of services that are not there: no ad network, no server, no wall, nothing reported.
class AbsentAds final : public IAdService {
public:
    [[nodiscard]] bool IsAvailable() const override { return false; }
    [[nodiscard]] bool IsRewardAdReady() const override { return false; }
    bool ShowVideo(const std::string&, std::function<void(bool)>) override { return false; }
    [[nodiscard]] bool IsInterReady() const override { return false; }
    bool ShowInter(const std::string&, std::function<void()>) override { return false; }
    void RequestInterstitial() override {}
    void ShowBanner(bool) override {}
    void SetConsent(bool) override {}
};

class AbsentGameServer final : public IGameServerClient {
public:
    void Login(std::function<void()>) override {}
    void UploadScore() override {}
    void UploadNoSyncDateScore() override {}
    void UploadBalance() override {}
    void UploadNameHeadUrl() override {}
    void LoadRankList(RankType) override {}
};

class AbsentReporting final : public ISessionReporter {
public:
    void SessionStart() override {}
    void SessionEnd() override {}
    void AdShow(const std::string&, const std::string&) override {}
};

/// Remote settings that never arrive: the stored banner level (10000 until one is stored), the default step.
class AbsentRemoteSettings final : public IRemoteSettings {
public:
    static constexpr int kDefaultBannerLimitLevel = 10000;
    static constexpr int kDefaultInterstitalAdStep = 2;
    static constexpr int kDefaultInterstitalAdStartLevel = 30;
    void Refresh() override {}
    [[nodiscard]] bool IsBannerVisible(int level) const override;
    [[nodiscard]] int InterstitalAdStep() const override { return kDefaultInterstitalAdStep; }
    [[nodiscard]] int InterstitalAdStartLevel() const override { return kDefaultInterstitalAdStartLevel; }
};

class AbsentConsent final : public IConsentLookup {
public:
    void Lookup(std::function<void(bool)>) override {}
};

/// No wall: a request is answered at once with 2, as the wall's SDK answers when it has none.
class AbsentOfferWall final : public IOfferWall {
public:
    [[nodiscard]] bool IsOfferWallAvailable() const override { return false; }
    void ShowOfferWall() override {}
    void RequestOfferWall() override;
};

class AbsentAttribution final : public IInstallAttribution {
public:
    void Request(std::function<void(const std::string&)>) override {}
};

/// The desktop share sheet: the text goes to the clipboard.
class ClipboardShare final : public IShareService {
public:
    bool ShareText(const std::string& text, const std::string& title) override;
};

class AbsentDevice final : public IDeviceBridge {
public:
    [[nodiscard]] std::string Country() const override { return ""; }
    bool RequestAdvertisingId(std::function<void(const std::string&)>) override { return false; }
    [[nodiscard]] std::string DeviceId() const override { return ""; }
    [[nodiscard]] std::string DeviceModel() const override { return "Desktop"; }
};

/// No dictionary: every lookup fails at once.
class AbsentDictionary final : public IDictionaryService {
public:
    void Fetch(const std::string&, Callback done) override {
        if (done) done(false, "");
    }
};
