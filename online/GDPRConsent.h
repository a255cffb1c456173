#pragma once
#include <functional>
#include <string>

#include "core/services/ConsentLookup.h"

/// Whether this player is asked for ad consent (looked up once per install) and the answer kept for the ads.
class GDPRConsent final {
public:
    /// The process-wide instance, created on first use.
    [[nodiscard]] static GDPRConsent& Instance();

    /// Consent to personalised ads: the stored "gdpr" is 1.
    [[nodiscard]] bool ConsentState() const;
    /// Stores the consent and tells the change callback.
    void SetConsentState(bool value);
    /// True until a lookup has ended once (success or failure).
    [[nodiscard]] bool IsGDPRUnknow() const;
    void SetGDPRUnknow(bool value);
    /// The callback told of every consent change.
    void RegistConsentChangeCallback(std::function<void(bool)> callback) { OnConsentChanged = std::move(callback); }
    /// Asks the consent endpoint once per install; opens the consent dialog when the answer says so.
    /// `answered(flag)` runs after a lookup that succeeded.
    void Request(std::function<void(bool)> answered = nullptr);

    /// The flag of a consent answer: the text after the key "is_request_in_eea_or_unknown" starts with true.
    [[nodiscard]] static bool ParseFlag(const std::string& answer);

    std::function<void(bool)> OnConsentChanged;
};

/// The seam's consent lookup, passing consent changes on to the ad service.
class GDPRConsentLookup final : public IConsentLookup {
public:
    void Lookup(std::function<void(bool mustAsk)> answer) override;
};
