#pragma once
#include <string>

#include "core/ObjectSingleton.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "widgets/SortLayer.h"

namespace eng {
class Canvas;
class CanvasGroup;
class GameObject;
} // namespace eng
struct EventInfo;
class SceneryDissolveParticle;

/// Owns the animated scenery background on show: swaps layers with a cross-fade or a dissolve of the old
/// picture, keeps their particles on the asked sorting layer and hides the background under full-screen panels.
/// One instance for the whole run (Instance()); it builds its own canvas and survives scene loads.
class EffectLayerManager final : public ObjectSingleton<EffectLayerManager> {
public:
    /// Resource folder of every layer template.
    static constexpr const char* EffectLayerPath = "EffectLayer";
    /// Layer of the home screen.
    static constexpr const char* kHomeLayer = "home/home_tamsel";
    /// Sorting order of the background canvas: behind every scene canvas of its layer.
    static constexpr int kCanvasOrder = -100;
    static constexpr float kCrossFadeSeconds = 0.5f;
    static constexpr float kDissolveLeadSeconds = 1.0f;
    static constexpr float kDissolveFadeSeconds = 2.0f;
    static constexpr float kDissolveTailSeconds = 0.5f;
    /// Sound of the dissolve.
    static constexpr const char* kSwitchSound = "scenery_switch";

    /// The canvas that shows the layers.
    eng::Ref<eng::Canvas> Canvas;
    /// Parent of the layers; hiding it hides the background.
    eng::Ref<eng::GameObject> EffectLayerParent;
    /// Plays the dissolve of the old scenery.
    eng::Ref<SceneryDissolveParticle> m_SceneryParticle;
    /// The layer on show, and the one being replaced (null when no swap runs).
    eng::Ref<eng::GameObject> CurEffectLayer, LastEffectLayer;
    /// Path (below EffectLayerPath) of the layer on show.
    std::string CurShowEffectPath;

    /// Shows the layer "EffectLayer/<path>"; nothing when it is on show already or has no template.
    void LoadEffectLayer(const std::string& path, bool isPlayAni, SortLayer layer);
    /// The home layer, without animation, on the Default layer.
    void LoadMonthdEffectLayer();
    /// Bus handler of UI_EVENT_EFFECTLAYER_STATE: true (a full-screen panel is open) hides the background.
    void RefreshLayerState(const EventInfo& Info);
    /// After every scene load: fits the background to the screen again.
    void SceneChanged();
    /// Builds the layer template at `path` under `parent` with its particles on `layer`; null when it is missing.
    eng::GameObject* GetLayer(const std::string& path, eng::GameObject* parent, SortLayer layer);

    /// Switches every particle system of a layer (inactive ones included) on or off.
    static void SetParticlesActive(eng::GameObject* layer, bool active);
    /// The layer's canvas group, added when missing.
    static eng::CanvasGroup* GetCanvasGroup(eng::GameObject* layer);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    eng::Routine Dissolve(eng::Ref<eng::GameObject> oldLayer, eng::Ref<eng::GameObject> newLayer);
    void CrossFade(eng::GameObject* oldLayer, eng::GameObject* newLayer);
    void DropOldLayer(eng::GameObject* oldLayer);

    bool m_Owner = false;
};
