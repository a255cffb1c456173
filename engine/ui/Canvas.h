#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {

/// The five sorting layers, drawn in this order.
enum class SortingLayer { Default = 0, UI = 1, UpUI = 2, Dailog = 3, UpDailog = 4 };

/// Sorting layer from its name ("Default", "UI", "UpUI", "Dailog", "UpDailog"); Default when unknown.
[[nodiscard]] SortingLayer SortingLayerFromName(const std::string& name);
[[nodiscard]] const char* SortingLayerName(SortingLayer layer);

/// Groups its subtree for drawing order. A root canvas always sorts; a nested one only with overrideSorting.
class Canvas final : public Component {
public:
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    bool overrideSorting = false;
};

/// Fades and gates pointer input for its subtree; values multiply down the tree.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// Clips drawing and pointer hits of its subtree to its rectangle (scroll view viewports).
class RectMask2D final : public Component {};

} // namespace eng
