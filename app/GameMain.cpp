/*
 * Ties this executable to WordTamselBridge, handing ownership to the caller.
 */
#include "app/GameMain.h"

#include "app/game/WordTamselBridge.h"

std::unique_ptr<GameBridge> MakeGameBridge() { return std::make_unique<WordTamselBridge>(); }
