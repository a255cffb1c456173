/*
 * Turns a tap into an effect request; AudioModule applies the effects switch.
 */
#include "data/ClickAudio.h"

#include "data/AudioModule.h"

void ClickAudio::OnPointerClick(eng::PointerEventData& /*e*/) {
    if (playAudio) AudioModule::Instance().PlayAudioEffect(ClickName);
}
