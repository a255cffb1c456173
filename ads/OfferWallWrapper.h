#pragma once
#include <string>

#include "core/services/OfferWall.h"
#include "engine/core/Component.h"

class LocalOfferWall;

/// Keeps one offer wall ready, reports each request on the bus and turns every new coin transaction into
/// OFFER_WALL_REWARD_EVENT, once per transaction id across runs ("OfferWallLatestTransactionId").
class OfferWallWrapper final : public eng::Component {
public:
    /// The wrapper of the current scene, or null.
    [[nodiscard]] static OfferWallWrapper* Instance();

    /// Asks for a wall that closes itself when the player follows an offer.
    void RequestOfferWall();
    /// Whether a wall is ready to show.
    [[nodiscard]] bool IsOfferWallAvailable() const { return m_ofwAd; }
    /// Shows the ready wall and forgets it; nothing happens without one.
    void ShowOfferWall();

    // The network's callbacks, one per outcome; each logs as the network's own log would.
    /// A native error: logged.
    void OnNativeError(const std::string& message);
    void OnAdAvailable(int format);
    void OnAdNotAvailable(int format);
    void OnRequestError(int format, const std::string& description);
    void OnAdStarted(int format);
    void OnAdFinished(int format, bool ok, const std::string& message);
    void OnCurrencyDelta(double delta, const std::string& transactionId, const std::string& currencyId,
                         const std::string& currencyName, bool isDefault);
    void OnCurrencyError(const std::string& type, int code, const std::string& message);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    [[nodiscard]] LocalOfferWall* Sdk() const;
    /// `ofwAd`: the wall the network made available and that was not shown yet.
    bool m_ofwAd = false;
};

/// The offer wall of the seam: the scene's wrapper, or "no wall" while there is none.
class OfferWallService final : public IOfferWall {
public:
    [[nodiscard]] bool IsOfferWallAvailable() const override;
    void ShowOfferWall() override;
    void RequestOfferWall() override;
};
