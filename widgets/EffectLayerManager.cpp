/*
 * Swaps full-screen background layers under one canvas: a load builds the new layer from its
 * template, records it as current and the former one as last, then ends in a plain show, a
 * cross-fade or a dissolve. Both animated ways finish in DropOldLayer, which destroys the layer
 * left behind. Awake has to build the parent and the dissolve particles before Start loads the
 * home layer. Swaps may overlap, so delayed steps hold Refs and look the objects up again instead
 * of keeping pointers.
 */
#include "widgets/EffectLayerManager.h"

#include <any>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/TweenShortcuts.h"
#include "widgets/AmbientParticles.h"
#include "widgets/EffectLayerHepler.h"
#include "widgets/EffectLayerTemplates.h"
#include "widgets/SceneryDissolveParticle.h"
#include "widgets/ScreenAdaptate.h"
#include "widgets/WidgetAudio.h"

using namespace eng;

namespace {

/// The objects of a layer that carry particle systems, inactive ones included.
std::vector<GameObject*> ParticleObjects(GameObject* layer) {
    // An object carrying both particle types is listed once, so callers handle it once.
    std::vector<GameObject*> out;
    if (!layer) return out;
    auto add = [&](GameObject* o) {
        if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    };
    for (auto* p : layer->GetComponentsInChildren<AmbientParticles>(true)) add(&p->gameObject());
    for (auto* p : layer->GetComponentsInChildren<ParticleBurst>(true)) add(&p->gameObject());
    return out;
}

} // namespace

void EffectLayerManager::Awake() {
    ObjectSingleton<EffectLayerManager>::Awake();
    // A duplicate leaves here with m_Owner still false, so its Start loads nothing and its
    // OnDestroy does not touch the event registration.
    if (!CheckInstance() || &Instance() != this) return;
    m_Owner = true;
    // The templates are code; make sure they exist before the first load.
    EffectLayerTemplates::Register();

    GameObject& root = gameObject();
    eng::Canvas* canvas = root.GetComponent<eng::Canvas>();
    if (!canvas) canvas = root.AddComponent<eng::Canvas>();
    canvas->sortingLayer = SortingLayer::Default;
    canvas->sortingOrder = kCanvasOrder;
    Canvas = canvas;
    if (!root.GetComponent<ScreenAdaptate>()) root.AddComponent<ScreenAdaptate>()->AutoSetAdaptate();

    GameObject* parent = GameObject::Create("EffectLayerParent", &root);
    parent->transform().Stretch();
    EffectLayerParent = parent;

    // As a child of the same parent, the dissolve effect disappears with the layers when a panel
    // hides them.
    GameObject* particle = GameObject::Create("m_SceneryParticle", parent);
    particle->transform().Stretch();
    m_SceneryParticle = particle->AddComponent<SceneryDissolveParticle>();

    EventManager::Instance().RegisterEvent(EventName::UI_EVENT_EFFECTLAYER_STATE,
                                           EventDelegateCallback(this, &EffectLayerManager::RefreshLayerState));
}

void EffectLayerManager::Start() {
    if (m_Owner) LoadMonthdEffectLayer();
}

void EffectLayerManager::OnDestroy() {
    if (m_Owner && EventManager::CheckInstance())
        EventManager::Instance().RemoveEvent(EventName::UI_EVENT_EFFECTLAYER_STATE,
                                             EventDelegateCallback(this, &EffectLayerManager::RefreshLayerState));
    m_Owner = false;
    ObjectSingleton<EffectLayerManager>::OnDestroy();
}

void EffectLayerManager::LoadMonthdEffectLayer() { LoadEffectLayer(kHomeLayer, false, SortLayer::Default); }

GameObject* EffectLayerManager::GetLayer(const std::string& path, GameObject* parent, SortLayer layer) {
    if (!Prefabs::Has(path)) return nullptr;
    GameObject* object = Prefabs::Instantiate(path, parent);
    if (!object) return nullptr;
    RectTransform& rt = object->transform();
    rt.SetLocalPosition({0, 0});
    rt.localScale = {1, 1, 1};
    // A nested canvas per particle object stands for its renderer's sorting layer.
    const int order = Canvas ? Canvas->sortingOrder : kCanvasOrder;
    // With the background canvas at -100 the particle canvases get -100 too, so only the sorting
    // layer sets them apart.
    for (GameObject* o : ParticleObjects(object)) {
        eng::Canvas* c = o->GetComponent<eng::Canvas>();
        if (!c) c = o->AddComponent<eng::Canvas>();
        c->overrideSorting = true;
        c->sortingLayer = SortingLayerFromName(SortLayerName(layer));
        c->sortingOrder = order;
    }
    return object;
}

void EffectLayerManager::SetParticlesActive(GameObject* layer, bool active) {
    // The search includes inactive objects; without that, a layer switched off here could not be
    // switched on again.
    for (GameObject* o : ParticleObjects(layer)) o->SetActive(active);
}

CanvasGroup* EffectLayerManager::GetCanvasGroup(GameObject* layer) {
    if (!layer) return nullptr;
    CanvasGroup* group = layer->GetComponent<CanvasGroup>();
    return group ? group : layer->AddComponent<CanvasGroup>();
}

void EffectLayerManager::LoadEffectLayer(const std::string& path, bool isPlayAni, SortLayer layer) {
    // The path is recorded only after the template was built, so a failed load keeps the current
    // layer and can be tried again.
    if (path == CurShowEffectPath) return;
    GameObject* fresh = GetLayer(std::string(EffectLayerPath) + "/" + path, EffectLayerParent.Get(), layer);
    if (!fresh) return;
    GameObject* old = CurEffectLayer.Get();
    // If A is still fading when B gives way to C, this now tracks B, while A is dropped by its own
    // fade or routine.
    LastEffectLayer = old;
    CurEffectLayer = fresh;
    CurShowEffectPath = path;
    CanvasGroup* group = GetCanvasGroup(fresh);
    if (isPlayAni && old) {
        group->alpha = 1;
        // The new layer lies opaque underneath, so fading the old one is enough to reveal it.
        fresh->SetAsFirstSibling();
        SetParticlesActive(fresh, false);
        StartRoutine(Dissolve(old, fresh));
    } else if (!old) {
        group->alpha = 1;
    } else {
        CrossFade(old, fresh);
    }
}

void EffectLayerManager::CrossFade(GameObject* oldLayer, GameObject* newLayer) {
    CanvasGroup* fresh = GetCanvasGroup(newLayer);
    CanvasGroup* stale = GetCanvasGroup(oldLayer);
    // Ends fades left from a swap still running, which would go on writing these alphas.
    DoKill(fresh);
    DoKill(stale);
    fresh->alpha = 0;
    stale->alpha = 1;
    SetParticlesActive(oldLayer, false);
    DoFade(*fresh, 1, kCrossFadeSeconds);
    // The fade outlasts this call, and layer or manager may be destroyed meanwhile; a Ref then
    // reads as null, a raw pointer would dangle.
    Ref<GameObject> done = oldLayer;
    Ref<EffectLayerManager> self = this;
    DoFade(*stale, 0, kCrossFadeSeconds)->OnComplete([self, done] {
        if (EffectLayerManager* m = self.Get()) m->DropOldLayer(done.Get());
    });
}

void EffectLayerManager::DropOldLayer(GameObject* oldLayer) {
    if (!oldLayer) return;
    // A later swap may already track another layer as the one being replaced.
    if (LastEffectLayer == oldLayer) LastEffectLayer.Reset();
    GameObject::Destroy(oldLayer);
}

// Timeline from the start: sound, pieces and fade at 1 s, the new layer's particles at 3 s, the
// old layer destroyed at 3.5 s. The shape is set before the first wait, while the old layer still
// exists.
Routine EffectLayerManager::Dissolve(Ref<GameObject> oldLayer, Ref<GameObject> newLayer) {
    SceneryDissolveParticle* particle = m_SceneryParticle.Get();
    if (GameObject* old = oldLayer.Get()) {
        auto* helper = old->GetComponent<EffectLayerHepler>();
        if (particle) {
            // Our pictures are drawn at the reference size, so the shape is the whole texture.
            particle->SetShape(helper ? helper->GetTexture2D() : nullptr, {0, 0, 1, 1});
        }
        CanvasGroup* group = GetCanvasGroup(old);
        DoKill(group);
        group->alpha = 1;
        SetParticlesActive(old, false);
    }
    co_await Seconds{kDissolveLeadSeconds};

    WidgetAudio::PlayEffect(kSwitchSound);
    if ((particle = m_SceneryParticle.Get())) {
        // Above every layer, so the pieces cover the picture they come from.
        particle->gameObject().SetAsLastSibling();
        particle->Play();
    }
    if (GameObject* old = oldLayer.Get()) DoFade(*GetCanvasGroup(old), 0, kDissolveFadeSeconds);
    co_await Seconds{kDissolveFadeSeconds};

    // A later swap may have replaced the new layer meanwhile; its particles stay as that swap left them.
    if (GameObject* fresh = newLayer.Get(); fresh && CurEffectLayer == fresh) SetParticlesActive(fresh, true);
    co_await Seconds{kDissolveTailSeconds};

    DropOldLayer(oldLayer.Get());
}

void EffectLayerManager::RefreshLayerState(const EventInfo& Info) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so such events are ignored.
    const bool* panelOpen = std::any_cast<bool>(&Info.Value);
    if (!panelOpen) return;
    // Only the child is switched off; the manager's own object stays active.
    if (GameObject* parent = EffectLayerParent.Get()) parent->SetActive(!*panelOpen);
}

void EffectLayerManager::SceneChanged() {
    // The overlay canvas has no world camera to re-bind; the screen fit is what may have changed.
    if (auto* fit = GetComponent<ScreenAdaptate>()) fit->AutoSetAdaptate();
}
