#pragma once

/// Integer settings served remotely; each answers its stored value until the first update arrives.
class IRemoteSettings {
public:
    virtual ~IRemoteSettings() = default;
    /// Fetches fresh values; stored when they arrive.
    virtual void Refresh() = 0;
    /// Whether the banner may show at `level`.
    [[nodiscard]] virtual bool IsBannerVisible(int level) const = 0;
    /// How many completed levels lie between two interstitials.
    [[nodiscard]] virtual int InterstitalAdStep() const = 0;
    /// The first level after which interstitials may show.
    [[nodiscard]] virtual int InterstitalAdStartLevel() const = 0;
};
