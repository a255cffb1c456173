#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/services/RemoteSettings.h"

/// The three integers that steer the banner and the interstitials, fetched from the remote settings document.
/// The banner level is kept in the preference "BannerLimitLevel" (10000 until the first update); the two
/// interstitial numbers answer their defaults until an update brings them.
class RemoteSettingProvider final : public IRemoteSettings {
public:
    void Refresh() override;
    [[nodiscard]] bool IsBannerVisible(int level) const override;
    [[nodiscard]] int InterstitalAdStep() const override;
    [[nodiscard]] int InterstitalAdStartLevel() const override;

    /// Applies one update (the document's text); false when it is not a JSON object (nothing changes).
    bool Apply(const std::string& document);

private:
    std::shared_ptr<RemoteSettingProvider*> m_alive = std::make_shared<RemoteSettingProvider*>(this);
    std::optional<int> m_InterstitalAdStartLevel;
    std::optional<int> m_InterstitalAdStep;
};
