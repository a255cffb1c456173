#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

/// The callbacks of the offer-wall network (format 0 is the offer wall).
struct OfferWallListener {
    std::function<void(const std::string& message)> nativeError;
    std::function<void(int format)> adAvailable;
    std::function<void(int format)> adNotAvailable;
    std::function<void(int format, const std::string& description)> requestFailed;
    std::function<void(int format)> adStarted;
    std::function<void(int format, bool ok, const std::string& message)> adFinished;
    std::function<void(double delta, const std::string& transactionId, const std::string& currencyId,
                       const std::string& currencyName, bool isDefault)>
        currencyDelta;
    std::function<void(const std::string& type, int code, const std::string& message)> currencyError;
};

/// The local offer wall standing in for the offer-wall network. It has no offers unless the setting
/// "offerwall.offers" lists some ({"id", "title", "coins"} each); its wall is a full-screen list where tapping
/// an offer completes it. Completed offers and paid-out transactions live in a ledger file in the data folder
/// (<data>/offerwall/ledger.json), the stand-in for the network's server: each completion is one transaction,
/// and a currency answer carries the coins of the transactions not yet acknowledged. "offerwall.mode" "fails"
/// makes every request fail; "offerwall.load_delay" is the answer's delay in seconds.
class LocalOfferWall final : public eng::Component {
public:
    static constexpr int kOfferWallFormat = 0;

    struct Offer {
        std::string id;
        std::string title;
        int coins = 0;
    };

    /// Creates the wall on an object of its own that survives scene loads.
    static LocalOfferWall* Create();
    /// The wall of this run, or null.
    [[nodiscard]] static LocalOfferWall* Current();
    /// The offers of the settings; entries without an id or with coins <= 0 are skipped (logged).
    [[nodiscard]] static std::vector<Offer> OffersFromSettings();

    /// Routes the callbacks to `owner`'s listener (replacing any other).
    void SetListener(const void* owner, OfferWallListener listener) {
        m_ListenerOwner = owner;
        m_Listener = std::move(listener);
    }
    /// Drops the listener if `owner` still holds it (a newer scene's wrapper may have taken over).
    void ClearListener(const void* owner) {
        if (m_ListenerOwner != owner) return;
        m_ListenerOwner = nullptr;
        m_Listener = {};
    }

    // The network's operations.
    void EnableLogging(bool enabled);
    /// Starts with the app id and the security token; false (logged, nothing served) when either is empty.
    bool Start(const std::string& appId, const std::string& securityToken);
    /// Asks for an offer wall; the answer comes after the load delay.
    void RequestOfferWall(bool closeOnRedirect);
    /// Shows the wall that was made available.
    void StartOfferWall();
    /// Asks for the coins earned since the last acknowledged transaction; answered on the next frame.
    void RequestCurrency();

    // What the player does on the wall.
    /// Completes the offer at `index` (once per offer, ever) and leaves the wall as following an offer would.
    void CompleteOffer(size_t index);
    /// Closes the wall.
    void CloseWall();

    [[nodiscard]] bool IsShowing() const { return static_cast<bool>(m_Wall); }
    [[nodiscard]] const std::vector<Offer>& offers() const { return m_Offers; }
    [[nodiscard]] bool IsCompleted(const std::string& offerId) const;

    void Update() override;
    void OnDestroy() override;

private:
    struct Transaction {
        std::string id;
        int coins = 0;
    };
    void LoadLedger();
    bool SaveLedger() const;
    void AnswerRequest();
    void AnswerCurrency();
    void BuildWall();

    OfferWallListener m_Listener;
    const void* m_ListenerOwner = nullptr;
    std::vector<Offer> m_Offers;
    bool m_Started = false;
    bool m_Fails = false;
    float m_LoadDelay = 0.5f;
    float m_RequestIn = -1;
    bool m_CurrencyDue = false;
    bool m_WallReady = false;

    std::vector<std::string> m_Completed;
    std::vector<Transaction> m_Transactions;
    size_t m_Acknowledged = 0;
    std::string m_LedgerPath;

    eng::Ref<eng::GameObject> m_Wall;
};
