#pragma once

/// Fills the core's hooks into the game and installs the outside services; the start-up order lives here.
void InstallGameServices();
