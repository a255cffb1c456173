/*
 * Converts sorting layers to names and back by table index, so the table must keep the order of
 * the enum's values.
 */
#include "engine/ui/Canvas.h"

namespace eng {

static const char* const kLayerNames[] = {"Default", "UI", "UpUI", "Dailog", "UpDailog"};

SortingLayer SortingLayerFromName(const std::string& name) {
    for (int i = 0; i < 5; ++i)
        if (name == kLayerNames[i]) return static_cast<SortingLayer>(i);
    return SortingLayer::Default;
}

const char* SortingLayerName(SortingLayer layer) { return kLayerNames[static_cast<int>(layer)]; }

} // namespace eng
