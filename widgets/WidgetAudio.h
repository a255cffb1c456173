#pragma once
#include <string>

/// The one place the widgets play their sound effects from (button clicks, the scenery switch).
class WidgetAudio final {
public:
    WidgetAudio() = delete;
    /// AudioModule.PlayAudioEffect of the name.
    static void PlayEffect(const std::string& name);
};
