#pragma once
#include <string>
#include <vector>

/// Receives the install's attribution: switches the cash feature on for the maker's own campaigns, stores the
/// install fields and reports the install and the first session.
class AttributionHandler final {
public:
    AttributionHandler() = delete;

    /// The attribution document arrived (empty when the source has none).
    static void OnAttribution(const std::string& text);
    /// The first campaign marker (in list order) that `text` contains, or "".
    [[nodiscard]] static std::string FindCampaign(const std::string& text, const std::vector<std::string>& markers);
};
