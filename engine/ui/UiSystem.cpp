/*
 * Turns the tree of game objects into a flat, sorted list of graphics, which then serves drawing
 * and hit tests. Rebuild walks from each root with Visit, which hands transform, alpha, group
 * flags, clip and sorting down the tree and appends an item per enabled graphic. Draw runs through
 * the list from bottom to top and HitTest from top to bottom, so what is painted last is asked
 * first. Both take matrices, clips and group values from the last Rebuild, while
 * GroupsAllowInteraction reads the live tree.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"

namespace eng {

UiSystem& UiSystem::Get() {
    static UiSystem s;
    return s;
}

namespace {

// Visit takes this by value, so what an object changes reaches its descendants but not its
// siblings.
struct Inherited {
    Affine matrix;
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    std::optional<Rect> clip;
    int layer = 0;
    int order = 0;
    bool inCanvas = false;
};

void Visit(GameObject& o, Inherited st, std::vector<UiSystem::Item>& out, int& seq) {
    if (!o.activeSelf() || o.IsDestroying()) return;
    RectTransform& rt = o.transform();
    // The parent's matrix stands on the left and the scale acts first: under an unscaled parent at
    // 0, an object at x 10 with scale 2 puts its local x 3 at 3 * 2 + 10 = 16.
    st.matrix = st.matrix * (Affine::Translate(rt.localPosition()) * Affine::Rotate(rt.localRotation) *
                             Affine::Scale(rt.localScale.x, rt.localScale.y));
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c.get())) {
            // A nested canvas without overrideSorting keeps the layer and order of the canvas
            // above it.
            if (!st.inCanvas || canvas->overrideSorting) {
                st.layer = static_cast<int>(canvas->sortingLayer);
                st.order = canvas->sortingOrder;
            }
            st.inCanvas = true;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
            // A parent alpha of 0.5 and an own alpha of 0.5 give 0.25; a group that ignores its
            // parents starts afresh with 0.5, and its flags replace the inherited ones in the same
            // way.
            if (group->ignoreParentGroups) {
                st.alpha = group->alpha;
                st.blocks = group->blocksRaycasts;
                st.interactable = group->interactable;
            } else {
                st.alpha *= group->alpha;
                st.blocks = st.blocks && group->blocksRaycasts;
                st.interactable = st.interactable && group->interactable;
            }
        }
    }
    // Has to run before the children are visited below, so that their matrices are built from the
    // positions after layout.
    for (auto& c : o.components())
        if (c->enabled())
            if (auto* lc = dynamic_cast<ILayoutController*>(c.get())) lc->LayoutChildren();
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            UiSystem::Item item;
            item.graphic = g;
            item.matrix = st.matrix;
            item.alpha = st.alpha;
            item.blocksRaycasts = st.blocks;
            item.interactable = st.interactable;
            item.clip = st.clip;
            item.layer = st.layer;
            item.order = st.order;
            item.sequence = seq++;
            out.push_back(std::move(item));
        }
    }
    // Comes after this object's own graphics were added, so a mask clips its descendants and not
    // itself.
    for (auto& c : o.components())
        if (c->enabled() && dynamic_cast<RectMask2D*>(c.get())) {
            Rect r = rt.rect();
            Vec2 a = st.matrix.Apply({r.x, r.y}), b = st.matrix.Apply({r.x + r.w, r.y + r.h});
            // A negative scale swaps the corners; min and fabs keep the size positive. Corners at
            // x 0 and -20 give x -20 and width 20.
            Rect bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
            st.clip = st.clip ? st.clip->Intersect(bounds) : bounds;
        }
    for (size_t i = 0; i < o.children().size(); ++i) Visit(*o.children()[i], st, out, seq);
}

}  // namespace

void UiSystem::Rebuild() {
    m_items.clear();
    int seq = 0;
    for (GameObject* root : World::Get().Roots()) Visit(*root, Inherited{}, m_items, seq);
    // Sequence numbers follow the walk, parent before child, so within one layer and order a child
    // is painted over its parent.
    std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
}

GameObject* UiSystem::HitTest(Vec2 p) const {
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        Graphic* g = it->graphic.Get();
        if (!g || !g->raycastTarget || !it->blocksRaycasts || !g->isActiveAndEnabled()) continue;
        if (it->clip && !it->clip->Contains(p)) continue;
        if (it->matrix.IsSingular()) continue;  // scaled to nothing
        if (g->HitLocal(it->matrix.Inverse().Apply(p))) return &g->gameObject();
    }
    return nullptr;
}

bool UiSystem::IsDrawn(const GameObject& object) const {
    for (auto& item : m_items)
        if (Graphic* g = item.graphic.Get(); g && &g->gameObject() == &object) return item.alpha > 0;
    return false;
}

bool UiSystem::GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Tested before ignoreParentGroups, so a group that shuts out its parents still counts
            // itself.
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

// Searches from the top for an unclipped, opaque, unrotated and unmirrored graphic that covers the
// screen. The result 0 needs no special case, since drawing from item 0 means drawing everything.
size_t UiSystem::FirstVisibleItem() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    constexpr float kEps = 1e-5f;
    for (size_t i = m_items.size(); i-- > 0;) {
        const Item& item = m_items[i];
        Graphic* g = item.graphic.Get();
        if (!g || item.clip || item.alpha < 0.999f) continue;
        const Affine& m = item.matrix;
        if (std::fabs(m.b) > kEps || std::fabs(m.c) > kEps || m.a <= 0 || m.d <= 0) continue;
        Rect local;
        if (!g->OpaqueRect(local)) continue;
        // Layout y grows upwards and pixel y downwards, so the top left corner uses y + h.
        const Vec2 tl = Screen::LayoutToPixel(m.Apply({local.x, local.y + local.h}));
        const Vec2 br = Screen::LayoutToPixel(m.Apply({local.x + local.w, local.y}));
        // Whole pixels: the copy path rounds its edges, so half a pixel short still covers the screen.
        if (tl.x <= 0.5f && tl.y <= 0.5f && br.x >= w - 0.5f && br.y >= h - 0.5f) return i;
    }
    return 0;
}

void UiSystem::Draw(RenderDevice& device) {
    device.Begin(clearColor);
    std::optional<Rect> currentClip;
    // Forces a SetClip for the first item drawn; an item without a clip would otherwise equal the
    // initial empty currentClip and keep the device's previous state.
    bool clipSet = false;
    thread_local DrawContext ctx(Affine{}, 1);
    // Everything under an opaque full-screen picture (a dialog's backdrop, the complete screen) is hidden.
    const size_t first = FirstVisibleItem();
    for (size_t i = first; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        Graphic* g = item.graphic.Get();
        if (!g || item.alpha <= 0.001f || g->color.a <= 0.001f) continue;
        if (item.clip != currentClip || !clipSet) {
            if (item.clip) {
                Vec2 tl = Screen::LayoutToPixel({item.clip->x, item.clip->y + item.clip->h});
                Vec2 br = Screen::LayoutToPixel({item.clip->x + item.clip->w, item.clip->y});
                Rect px{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
                device.SetClip(&px);
            } else {
                device.SetClip(nullptr);
            }
            currentClip = item.clip;
            clipSet = true;
        }
        ctx.Reset(item.matrix, item.alpha);
        g->Draw(ctx);
        ctx.Submit(device);
    }
    device.SetClip(nullptr);
}

} // namespace eng
