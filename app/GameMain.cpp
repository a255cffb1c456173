#include "app/GameMain.h"

std::unique_ptr<GameBridge> MakeGameBridge() { return std::make_unique<EngineOnlyBridge>(); }
