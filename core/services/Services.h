#pragma once
#include <memory>

#include "core/services/AdService.h"
#include "core/services/ConsentLookup.h"
#include "core/services/DeviceBridge.h"
#include "core/services/DictionaryService.h"
#include "core/services/GameServerClient.h"
#include "core/services/InstallAttribution.h"
#include "core/services/OfferWall.h"
#include "core/services/RemoteSettings.h"
#include "core/services/SessionReporter.h"
#include "core/services/ShareService.h"

/// The registry of everything the game calls out to. The composition root installs the implementations
/// at start-up; tests install recording fakes. Until something is installed each slot holds its "absent"
/// implementation, which answers as the service does when it is not there (nothing shown, nothing sent).
class Services final {
public:
    Services() = delete;

    [[nodiscard]] static IAdService& Ads();
    [[nodiscard]] static IGameServerClient& GameServer();
    [[nodiscard]] static ISessionReporter& Reporting();
    [[nodiscard]] static IRemoteSettings& RemoteSettings();
    [[nodiscard]] static IConsentLookup& Consent();
    [[nodiscard]] static IOfferWall& OfferWall();
    [[nodiscard]] static IInstallAttribution& Attribution();
    [[nodiscard]] static IShareService& Share();
    [[nodiscard]] static IDeviceBridge& Device();
    [[nodiscard]] static IDictionaryService& Dictionary();

    /// Each Install replaces its slot; null puts the absent implementation back.
    static void Install(std::unique_ptr<IAdService> service);
    static void Install(std::unique_ptr<IGameServerClient> service);
    static void Install(std::unique_ptr<ISessionReporter> service);
    static void Install(std::unique_ptr<IRemoteSettings> service);
    static void Install(std::unique_ptr<IConsentLookup> service);
    static void Install(std::unique_ptr<IOfferWall> service);
    static void Install(std::unique_ptr<IInstallAttribution> service);
    static void Install(std::unique_ptr<IShareService> service);
    static void Install(std::unique_ptr<IDeviceBridge> service);
    static void Install(std::unique_ptr<IDictionaryService> service);

    /// Puts every slot back to its absent implementation and drops the analytics back-ends.
    static void ResetToAbsent();
};
