#pragma once

namespace eng {

/// Components that place their children (grid layouts, scroll contents) before each frame is drawn.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    /// Called top-down once per frame in the layout pass.
    virtual void LayoutChildren() = 0;
};

} // namespace eng
