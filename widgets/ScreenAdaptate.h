#pragma once
#include "engine/core/Component.h"

/// Fits a full-screen background of the reference size so it covers the screen whatever its shape:
/// on screens narrower than 1080 x 1920 it matches the height (and crops the sides), else the width.
class ScreenAdaptate final : public eng::Component {
public:
    /// 0 matches the width, 1 the height (set by AutoSetAdaptate).
    float matchWidthOrHeight = 0;

    /// Chooses the match from the screen's shape and scales this object to it.
    void AutoSetAdaptate();

    void Start() override;
    void Update() override;

private:
    int m_width = 0, m_height = 0;
};
