/*
 * Maps each layer to its own spelling; a value outside the enum falls past the switch to
 * "Default".
 */
#include "widgets/SortLayer.h"

const char* SortLayerName(SortLayer layer) {
    switch (layer) {
        case SortLayer::Default: return "Default";
        case SortLayer::UI: return "UI";
        case SortLayer::UpUI: return "UpUI";
        case SortLayer::Dailog: return "Dailog";
        case SortLayer::UpDailog: return "UpDailog";
    }
    return "Default";
}
