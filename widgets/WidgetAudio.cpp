#include "widgets/WidgetAudio.h"

#include "core/ServiceCalls.h"

void WidgetAudio::PlayEffect(const std::string& name) {
    // Goes through the core's audio call until AudioModule exists; then this becomes
    // AudioModule::Instance().PlayAudioEffect(name).
    ServiceCalls::PlayAudioEffect(name);
}
