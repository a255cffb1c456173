/*
 * Keeps one process-wide registry with a slot per service, and resolves each accessor to the
 * installed object or else to the fallback stored in the same slot. Callers therefore get a usable
 * reference without a null check. Install swaps a slot's owned object and ResetToAbsent empties
 * all slots. The fallback methods that need preferences, the event bus or the share sheet are
 * defined here too.
 */
#include "core/services/Services.h"

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/GameDefine.h"
#include "core/PlayerPrefsUtil.h"
#include "core/services/AbsentServices.h"
#include "core/services/AnalyticsManager.h"
#include "engine/sdk/ShareSheet.h"

namespace {

/// One slot of the registry: the installed service, or the absent one.
template <class Interface, class Absent>
struct Slot {
    std::unique_ptr<Interface> installed;
    // Lives as long as the slot, so Get has a target even right after `installed` is cleared.
    Absent absent;
    // Decided on each call, so an Install shows at the next accessor call. Do not keep the
    // reference across an Install or reset: the object behind it may have been destroyed.
    Interface& Get() { return installed ? *installed : static_cast<Interface&>(absent); }
};

struct Registry {
    Slot<IAdService, AbsentAds> ads;
    Slot<IGameServerClient, AbsentGameServer> server;
    Slot<ISessionReporter, AbsentReporting> reporting;
    Slot<IRemoteSettings, AbsentRemoteSettings> remote;
    Slot<IConsentLookup, AbsentConsent> consent;
    Slot<IOfferWall, AbsentOfferWall> offerWall;
    Slot<IInstallAttribution, AbsentAttribution> attribution;
    Slot<IShareService, ClipboardShare> share;
    Slot<IDeviceBridge, AbsentDevice> device;
    Slot<IDictionaryService, AbsentDictionary> dictionary;
};

// Built on first use, so it is ready even when another static initialiser asks for a service.
// Later reads and installs take no lock.
Registry& R() {
    static Registry registry;
    return registry;
}

} // namespace

// The limit level itself counts: with a stored limit of 5, level 5 shows the banner and level 4
// does not.
bool AbsentRemoteSettings::IsBannerVisible(int level) const {
    return level >= PlayerPrefsUtil::GetInt(StoredKeys::BannerLimitLevel, kDefaultBannerLimitLevel);
}

// Raises the "no wall" code, so a requester waiting on the bus gets an answer even without an
// offer wall.
void AbsentOfferWall::RequestOfferWall() {
    EventManager::Instance().TriggerEvent(EventName::OFFER_WALL_REQUEST_EVENT, 2);
}

bool ClipboardShare::ShareText(const std::string& text, const std::string& title) {
    return eng::ShareSheet::ShareText(text, title);
}

IAdService& Services::Ads() { return R().ads.Get(); }
IGameServerClient& Services::GameServer() { return R().server.Get(); }
ISessionReporter& Services::Reporting() { return R().reporting.Get(); }
IRemoteSettings& Services::RemoteSettings() { return R().remote.Get(); }
IConsentLookup& Services::Consent() { return R().consent.Get(); }
IOfferWall& Services::OfferWall() { return R().offerWall.Get(); }
IInstallAttribution& Services::Attribution() { return R().attribution.Get(); }
IShareService& Services::Share() { return R().share.Get(); }
IDeviceBridge& Services::Device() { return R().device.Get(); }
IDictionaryService& Services::Dictionary() { return R().dictionary.Get(); }

// The pointer's interface type picks the overload, so clearing a slot needs a typed empty
// unique_ptr; a bare nullptr would be ambiguous. The assignment destroys the service installed
// before.
void Services::Install(std::unique_ptr<IAdService> s) { R().ads.installed = std::move(s); }
void Services::Install(std::unique_ptr<IGameServerClient> s) { R().server.installed = std::move(s); }
void Services::Install(std::unique_ptr<ISessionReporter> s) { R().reporting.installed = std::move(s); }
void Services::Install(std::unique_ptr<IRemoteSettings> s) { R().remote.installed = std::move(s); }
void Services::Install(std::unique_ptr<IConsentLookup> s) { R().consent.installed = std::move(s); }
void Services::Install(std::unique_ptr<IOfferWall> s) { R().offerWall.installed = std::move(s); }
void Services::Install(std::unique_ptr<IInstallAttribution> s) { R().attribution.installed = std::move(s); }
void Services::Install(std::unique_ptr<IShareService> s) { R().share.installed = std::move(s); }
void Services::Install(std::unique_ptr<IDeviceBridge> s) { R().device.installed = std::move(s); }
void Services::Install(std::unique_ptr<IDictionaryService> s) { R().dictionary.installed = std::move(s); }

void Services::ResetToAbsent() {
    Registry& r = R();
    r.ads.installed.reset();
    r.server.installed.reset();
    r.reporting.installed.reset();
    r.remote.installed.reset();
    r.consent.installed.reset();
    r.offerWall.installed.reset();
    r.attribution.installed.reset();
    r.share.installed.reset();
    r.device.installed.reset();
    r.dictionary.installed.reset();
    // The analytics back-ends go last, so a service being destroyed above can still reach them.
    // CheckInstance comes first so that Instance() is not called when there is no manager.
    if (AnalyticsManager::CheckInstance()) AnalyticsManager::Instance().ClearPlatforms();
}
