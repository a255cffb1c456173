#pragma once

/// Resource paths of panels that lower layers open or look for without knowing the panel's class.
namespace PanelPaths {
inline constexpr const char* FreeCoins = "Prefabs/FreeCoinsPanel";
inline constexpr const char* MakeMoney = "Prefabs/MakeMoneyPanel";
inline constexpr const char* Dictionary = "Prefabs/DictionaryPanel";
inline constexpr const char* TurnTable = "Prefabs/TurnTablePanel";
inline constexpr const char* HandselCoins = "Prefabs/HandselCoinsPanel";
} // namespace PanelPaths
