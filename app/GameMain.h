#pragma once
#include <memory>

#include "app/runner/GameBridge.h"

/// The bridge of the game linked into this executable.
std::unique_ptr<GameBridge> MakeGameBridge();
