/*
 * Animates the flip of a switch: state, callback and pictures change at once, then the handle
 * travels with both marks hidden until it rests. While m_IsPlaying is set, Update moves the handle
 * and further flips are refused. EndSlide, reached from Update or OnDisable, places the handle and
 * clears the flag.
 */
#include "widgets/SwitchAniButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace eng;

Vec2 SwitchAniButton::Target() const { return isOn ? m_HandlerOnPosX : -m_HandlerOnPosX; }

void SwitchAniButton::PlaceHandler() {
    if (GameObject* handler = m_Handler.Get()) handler->transform().anchoredPosition = Target();
}

void SwitchAniButton::ShowMarks() {
    if (GameObject* mark = m_OnMark.Get()) mark->SetActive(isOn);
    if (GameObject* mark = m_OffMark.Get()) mark->SetActive(!isOn);
}

void SwitchAniButton::Start() {
    SwitchButton::Start();
    // A slide begun before this runs would otherwise have its handle snapped and its marks shown
    // early.
    if (m_IsPlaying) return;
    PlaceHandler();
    ShowMarks();
}

void SwitchAniButton::AddListener(bool on, std::function<void(bool)> action) {
    // A state given from outside wins over a slide still on its way.
    m_IsPlaying = false;
    SwitchButton::AddListener(on, std::move(action));
    PlaceHandler();
    ShowMarks();
}

void SwitchAniButton::SwitchState() {
    if (m_IsPlaying) return;
    SwitchButton::SwitchState();
    m_IsPlaying = true;
    m_SlideTime = 0;
    if (GameObject* mark = m_OnMark.Get()) mark->SetActive(false);
    if (GameObject* mark = m_OffMark.Get()) mark->SetActive(false);
    const Vec2 target = Target();
    // isOn is already the new state, so the negated target is the side the handle leaves.
    if (GameObject* handler = m_Handler.Get()) handler->transform().anchoredPosition = -target;
}

bool SwitchAniButton::ChangeState(bool on) {
    if (on != isOn && !m_IsPlaying) SwitchState();
    return isOn;
}

void SwitchAniButton::Update() {
    if (!m_IsPlaying) return;
    m_SlideTime += Time::deltaTime();
    // Checked before the division below, so a zero m_MoveTime ends the slide at once.
    if (m_SlideTime >= m_MoveTime) {
        EndSlide();
        return;
    }
    // With target 50 and a quarter of the time gone, 50 * 0.5 - 50 puts the handle at -25.
    const Vec2 target = Target();
    // Linear from the opposite side to the target.
    if (GameObject* handler = m_Handler.Get())
        handler->transform().anchoredPosition = target * (2.f * (m_SlideTime / m_MoveTime)) - target;
}

void SwitchAniButton::OnDisable() {
    if (m_IsPlaying) EndSlide();
}

void SwitchAniButton::EndSlide() {
    PlaceHandler();
    ShowMarks();
    m_IsPlaying = false;
}
