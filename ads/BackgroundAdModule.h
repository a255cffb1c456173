#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

struct EventInfo;

/// Hooks the maker's platform bridge into the app lifecycle and starts the first interstitial preload of the run.
class BackgroundAdModule final : public eng::Component {
public:
    /// Seconds after the start before the first interstitial preload.
    static constexpr float kFirstPreloadSeconds = 5.0f;

    /// The message "ApplicationVisibility" from the platform side.
    void ApplicationVisibility(const std::string& message);

    void Awake() override;
    void Start() override;

private:
    void OnInterstitialLoadFail(const EventInfo&) {}
    void OnInterstitialLoadReady(const EventInfo&) {}
    eng::Routine FirstPreload();
};
