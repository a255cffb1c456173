/*
 * Scales, moves and spins a round marker on two parallel tracks. Show and Find each call
 * BeginSpin, which splits the duration into thirds and starts a fresh sequence for the root's
 * scale and position, while Update turns the child picture by hand over the same thirds. The
 * callback given to Find is handed over once, at the end of the flight or in OnDestroy.
 */
#include "puzzle/Turntable.h"

#include <utility>

#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenShortcuts.h"
#include "puzzle/LetterCell.h"

using namespace eng;

Turntable* Turntable::Create(GameObject* parent) {
    GameObject* root = UiBuild::Node("Turntable", parent, {0, 0}, {kDesignSize, kDesignSize});
    auto* marker = root->AddComponent<Turntable>();
    Image* picture = UiBuild::Picture("m_TurntableRect", root, "Textures/board/special_cell", {0, 0},
                                      {kDesignSize, kDesignSize});
    picture->raycastTarget = false;
    marker->m_TurntableRect = &picture->gameObject();
    root->transform().localScale = {0, 0, 1};
    return marker;
}

void Turntable::BeginSpin(float time) {
    m_Time = time;
    m_SpeedUpTime = time / 3;
    m_SpeedDownTime = time - time / 3;
    // The ramps average half speed, so the turn covers two thirds of the time at full speed. For 1
    // second the phases change at about 0.33 and 0.67, and 360 / 0.67 = 540 degrees per second
    // gives 540 * 2/3 = 360, one full turn.
    m_TurnSpeed = m_SpeedDownTime > 0 ? 360.f / m_SpeedDownTime : 0;
    m_Elapsed = 0;
    if (m_TurntableRect) m_TurntableRect->transform().localRotation = 0;
    // The earlier sequence is killed so that two of them never drive the same transform.
    if (m_Sequence) m_Sequence->Kill();
    m_Sequence = Tweens::Sequence();
    m_Sequence->SetLink(gameObject().Life());
}

void Turntable::Show(LetterCell* cell, float time) {
    RectTransform& rt = transform();
    rt.localScale = {0, 0, 1};
    rt.localRotation = 0;
    const float mul = cell ? cell->Mul() : 1;
    if (cell) rt.SetLayoutPosition(cell->transform().LayoutPosition());
    BeginSpin(time);
    // A cell with Mul() 0.5 makes the marker grow to 1, hold there for the middle third and settle
    // at 0.5.
    m_Sequence->Append(DoScale(rt, 2 * mul, m_SpeedUpTime));
    m_Sequence->AppendInterval(m_SpeedDownTime - m_SpeedUpTime);
    m_Sequence->Append(DoScale(rt, mul, time - m_SpeedDownTime));
}

void Turntable::Find(Vec2 endPos, float time, std::function<void()> OnComplete) {
    RectTransform& rt = transform();
    BeginSpin(time);
    m_OnComplete = std::move(OnComplete);
    const float up = m_SpeedUpTime;
    m_Sequence->Append(DoAnchorPos(rt, {0, 0}, up));
    m_Sequence->Join(DoScale(rt, m_ShowMul, up));
    m_Sequence->AppendInterval(m_SpeedDownTime - up);
    m_Sequence->Append(DoMove(rt, endPos, time - m_SpeedDownTime));
    m_Sequence->Join(DoScale(rt, 0.3f, time - m_SpeedDownTime));
    Ref<Turntable> self(this);
    m_Sequence->OnComplete([self] {
        if (!self) return;
        // The callback is moved out before it runs because it may destroy this marker; OnDestroy
        // then finds nothing left and does not deliver it twice.
        auto done = std::move(self->m_OnComplete);
        self->m_OnComplete = nullptr;
        if (done) done();
    });
}

void Turntable::Update() {
    if (m_Elapsed >= m_Time || !m_TurntableRect) return;
    const float dt = Time::deltaTime();
    m_Elapsed += dt;
    RectTransform& picture = m_TurntableRect->transform();
    // The last frame sets the angle to exactly 0, so uneven frame times leave no tilt.
    if (m_Elapsed >= m_Time) {
        picture.localRotation = 0;
        return;
    }
    float f = 1;
    if (m_Elapsed < m_SpeedUpTime) f = m_Elapsed / m_SpeedUpTime;
    else if (m_Elapsed >= m_SpeedDownTime) f = (m_Time - m_Elapsed) / (m_Time - m_SpeedDownTime);
    picture.localRotation -= f * m_TurnSpeed * dt;
}

void Turntable::OnDestroy() {
    if (m_Sequence) m_Sequence->Kill();
    // A flight cut short (the level was left mid-flight) still delivers what it carried.
    auto done = std::move(m_OnComplete);
    m_OnComplete = nullptr;
    if (done) done();
}
