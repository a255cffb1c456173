/*
 * Gives its object the reference size, centres it and scales it to the canvas, at start and again
 * whenever the screen size differs from the one last stored.
 */
#include "widgets/ScreenAdaptate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

using namespace eng;

void ScreenAdaptate::Start() { AutoSetAdaptate(); }

void ScreenAdaptate::Update() {
    // A resized window changes the shape between scene loads too.
    if (Screen::width() != m_width || Screen::height() != m_height) AutoSetAdaptate();
}

void ScreenAdaptate::AutoSetAdaptate() {
    m_width = Screen::width();
    m_height = Screen::height();
    // A zero height falls back to a ratio of 1 instead of dividing by zero.
    float ratio = m_height > 0 ? static_cast<float>(m_width) / static_cast<float>(m_height) : 1;
    // Narrower screens scale by height, others by width, so the spare size spills over the other
    // axis instead of leaving a gap.
    matchWidthOrHeight = ratio < Screen::kReferenceWidth / Screen::kReferenceHeight ? 1.f : 0.f;
    Vec2 canvas = Screen::canvasSize();
    float scale = matchWidthOrHeight >= 0.5f ? canvas.y / Screen::kReferenceHeight : canvas.x / Screen::kReferenceWidth;
    RectTransform& rt = transform();
    rt.SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {Screen::kReferenceWidth, Screen::kReferenceHeight});
    rt.localScale = {scale, scale, 1};
}
