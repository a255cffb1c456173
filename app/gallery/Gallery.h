#pragma once

/// Registers the "Gallery" scene: every UI component on one screen, for eyeballing the renderer.
void RegisterGalleryScene();
