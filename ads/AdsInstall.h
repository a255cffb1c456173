#pragma once

/// Puts the local ad network, the offer wall and the three analytics back-ends behind the service seam.
void InstallAdServices();
/// Adds the scene's ad objects (the ads facade, the lifecycle hook and the offer wall) to the scene being built.
void AddSceneAdObjects();
