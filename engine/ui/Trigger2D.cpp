/*
 * Keeps a registry of enabled triggers and turns their overlaps into paired enter and exit events.
 * The first Update in a frame runs CheckAll, which compares each pair's current geometry with the
 * contacts recorded earlier and calls Enter or Exit when they disagree. Both sides store the
 * contact, so the two lists must change together. Hooks and signals run user code in the middle of
 * this, so the code works on copies and tests its references again after each call.
 */
#include "engine/ui/Trigger2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Screen.h"

namespace eng {

namespace {

// Clamping the centre to the box gives the box's nearest point. Centre (3, 0) with radius 1
// against a 4 by 4 box at the origin gives (2, 0) at distance 1, which counts as a hit. A centre
// inside the box has distance 0.
bool CircleBox(Vec2 c, float r, Vec2 boxCentre, Vec2 boxSize) {
    Vec2 half = boxSize * 0.5f;
    Vec2 nearest{std::clamp(c.x, boxCentre.x - half.x, boxCentre.x + half.x),
                 std::clamp(c.y, boxCentre.y - half.y, boxCentre.y + half.y)};
    return Vec2::Distance(c, nearest) <= r;
}

}  // namespace

// Factor from the trigger's chosen units to world units; with 100 layout units per world unit, a
// radius of 50 becomes 0.5.
float Trigger2D::UnitScale() const { return units == Units::World ? 1.f : 1.f / Screen::layoutPerWorld(); }

Vec2 Trigger2D::worldCenter() const {
    Affine m = transform().LocalToLayout();
    Vec2 scaled{offset.x * UnitScale(), offset.y * UnitScale()};
    // The offset turns and scales with the object; LocalToLayout works in layout units.
    Vec2 layoutOffset = m.ApplyVector(Screen::WorldToLayout(scaled));
    return Screen::LayoutToWorld(m.Apply({0, 0}) + layoutOffset);
}

float Trigger2D::worldRadius() const {
    Affine m = transform().LocalToLayout();
    // The larger scale is used, so an unevenly scaled object still has a true circle that reaches
    // its longer extent.
    return radius * UnitScale() * std::max(m.ScaleX(), m.ScaleY());
}

Vec2 Trigger2D::worldSize() const {
    Affine m = transform().LocalToLayout();
    return {size.x * UnitScale() * m.ScaleX(), size.y * UnitScale() * m.ScaleY()};
}

// Boxes are tested along the world axes, without a rotation, and points on the edge count as
// inside.
bool Trigger2D::ContainsPoint(Vec2 p) const {
    Vec2 c = worldCenter();
    if (shape == Shape::Circle) return Vec2::Distance(p, c) <= worldRadius();
    Vec2 half = worldSize() * 0.5f;
    return std::fabs(p.x - c.x) <= half.x && std::fabs(p.y - c.y) <= half.y;
}

bool Trigger2D::Overlaps(const Trigger2D& o) const {
    Vec2 a = worldCenter(), b = o.worldCenter();
    if (shape == Shape::Circle && o.shape == Shape::Circle) return Vec2::Distance(a, b) <= worldRadius() + o.worldRadius();
    if (shape == Shape::Circle) return CircleBox(a, worldRadius(), b, o.worldSize());
    if (o.shape == Shape::Circle) return CircleBox(b, o.worldRadius(), a, worldSize());
    // Boxes overlap when their centres are no further apart than the summed halves on both axes:
    // widths 2 and 4 still touch at a distance of 3.
    Vec2 ha = worldSize() * 0.5f, hb = o.worldSize() * 0.5f;
    return std::fabs(a.x - b.x) <= ha.x + hb.x && std::fabs(a.y - b.y) <= ha.y + hb.y;
}

bool Trigger2D::IsTouching(const Trigger2D& other) const {
    return std::any_of(m_contacts.begin(), m_contacts.end(), [&](const Ref<Trigger2D>& r) { return r.Get() == &other; });
}

std::vector<Trigger2D*> Trigger2D::contacts() const {
    std::vector<Trigger2D*> out;
    for (auto& r : m_contacts)
        if (Trigger2D* t = r.Get()) out.push_back(t);
    return out;
}

std::vector<Trigger2D*> Trigger2D::ActiveTriggers() {
    std::vector<Trigger2D*> out;
    for (auto& r : s_active)
        if (Trigger2D* t = r.Get(); t && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

Trigger2D* Trigger2D::OverlapPoint(Vec2 p) {
    for (Trigger2D* t : ActiveTriggers())
        if (t->ContainsPoint(p)) return t;
    return nullptr;
}

std::vector<Trigger2D*> Trigger2D::OverlapPointAll(Vec2 p) {
    std::vector<Trigger2D*> out;
    for (Trigger2D* t : ActiveTriggers())
        if (t->ContainsPoint(p)) out.push_back(t);
    return out;
}

std::vector<Trigger2D*> Trigger2D::OverlapCircleAll(Vec2 c, float r) {
    std::vector<Trigger2D*> out;
    for (Trigger2D* t : ActiveTriggers()) {
        bool hit = t->shape == Shape::Circle ? Vec2::Distance(c, t->worldCenter()) <= r + t->worldRadius()
                                             : CircleBox(c, r, t->worldCenter(), t->worldSize());
        if (hit) out.push_back(t);
    }
    return out;
}

void Trigger2D::Enter(Trigger2D& a, Trigger2D& b) {
    // Recorded on both sides before any hook runs, so IsTouching already holds inside the hooks.
    a.m_contacts.emplace_back(&b);
    b.m_contacts.emplace_back(&a);
    // Any hook or signal handler may destroy either trigger, so both references are tested before
    // each further call.
    Ref<Trigger2D> ra(&a), rb(&b);
    a.OnTriggerEnter2D(b);
    if (ra && rb) a.onTriggerEnter.Invoke(b);
    if (ra && rb) b.OnTriggerEnter2D(a);
    if (ra && rb) b.onTriggerEnter.Invoke(a);
}

void Trigger2D::Exit(Trigger2D& a, Trigger2D& b) {
    // Forgotten before the hooks run, so a hook that disables one of the two does not send this
    // exit again through OnDisable.
    a.Forget(b);
    b.Forget(a);
    Ref<Trigger2D> ra(&a), rb(&b);
    a.OnTriggerExit2D(b);
    if (ra && rb) a.onTriggerExit.Invoke(b);
    if (ra && rb) b.OnTriggerExit2D(a);
    if (ra && rb) b.onTriggerExit.Invoke(a);
}

void Trigger2D::Forget(Trigger2D& other) {
    // Also drops references whose trigger no longer exists.
    std::erase_if(m_contacts, [&](const Ref<Trigger2D>& r) { return !r || r.Get() == &other; });
}

void Trigger2D::CheckAll() {
    std::erase_if(s_active, [](const Ref<Trigger2D>& r) { return !r; });
    // Triggers enabled by a hook are not in this copy and wait for a later check.
    std::vector<Ref<Trigger2D>> list = s_active;  // hooks may change the registry
    for (size_t i = 0; i < list.size(); ++i) {
        for (size_t j = i + 1; j < list.size(); ++j) {
            // Fetched anew for each pair, since an earlier hook may have destroyed either one. If
            // a is gone, its remaining pairs are skipped.
            Trigger2D* a = list[i].Get();
            Trigger2D* b = list[j].Get();
            if (!a) break;
            if (!b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
            bool touching = a->IsTouching(*b);
            bool overlaps = a->Overlaps(*b);
            if (overlaps && !touching) Enter(*a, *b);
            else if (!overlaps && touching) Exit(*a, *b);
        }
    }
}

void Trigger2D::OnEnable() {
    // A second entry would pair the trigger with itself and report a contact.
    if (std::none_of(s_active.begin(), s_active.end(), [&](const Ref<Trigger2D>& r) { return r.Get() == this; }))
        s_active.emplace_back(this);
}

void Trigger2D::OnDisable() {
    // Leaves the registry before the exit hooks run, so a CheckAll called from one of them cannot
    // enter the contact again.
    std::erase_if(s_active, [&](const Ref<Trigger2D>& r) { return !r || r.Get() == this; });
    // Leaving the world ends every overlap, so each enter gets its exit.
    for (Trigger2D* other : contacts()) Exit(*this, *other);
    m_contacts.clear();
    if (s_active.empty()) s_lastCheckFrame = -1;  // the frame count restarts with a fresh world
}

void Trigger2D::Update() {
    if (Time::frameCount() == s_lastCheckFrame) return;
    // Set before the check, so the other triggers' Updates in this frame return at once.
    s_lastCheckFrame = Time::frameCount();
    CheckAll();
}

} // namespace eng
