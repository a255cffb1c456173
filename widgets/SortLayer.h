#pragma once
#include <string>

/// The rendering layers particle systems are put on, by the name of the value.
enum class SortLayer { Default = 0, UI = 1, UpUI = 2, Dailog = 3, UpDailog = 4 };

/// "Default", "UI", "UpUI", "Dailog" or "UpDailog".
[[nodiscard]] const char* SortLayerName(SortLayer layer);
