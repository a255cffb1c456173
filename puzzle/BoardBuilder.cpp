#include "puzzle/BoardBuilder.h"

#include "core/UiBuild.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "puzzle/BurstPreset.h"
#include "puzzle/FlyLetter.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"
#include "puzzle/Pan.h"
#include "puzzle/PanLetter.h"
#include "puzzle/TextTipPreview.h"

using namespace eng;

void BoardBuilder::RegisterPrefabs() {
    if (Prefabs::Has(LetterCell::kPrefabPath)) return;
    Prefabs::Register(LetterCell::kPrefabPath, [](GameObject* parent) { return LetterCell::BuildPrefab(parent); });
    Prefabs::Register(LineWord::kPrefabPath, [](GameObject* parent) { return LineWord::BuildPrefab(parent); });
    Prefabs::Register(PanLetter::kPrefabPath, [](GameObject* parent) { return PanLetter::BuildPrefab(parent); });
    Prefabs::Register(FlyLetter::kAnswerPrefabPath, [](GameObject* parent) {
        return FlyLetter::BuildPrefab(parent, FlyLetter::kDesignSize);
    });
    Prefabs::Register(FlyLetter::kExtraPrefabPath, [](GameObject* parent) { return FlyLetter::BuildPrefab(parent, 84); });
}

namespace {
// The sparkle over the bonus button when a bonus word arrives.
constexpr BurstPreset kBonusButtonSparkle{
    .sprite = "Textures/fx/sparkle_gold", .count = 14, .gravity = {0, 0},
    .speedMin = 150, .speedMax = 360, .lifetimeMin = 0.3f, .lifetimeMax = 0.6f};
GameObject* RoundButton(const std::string& name, GameObject* parent, const std::string& sprite, const std::string& icon,
                        Vec2 pos) {
    Image* img = UiBuild::Picture(name, parent, sprite, pos, {150, 150});
    img->gameObject().AddComponent<Button>();
    UiBuild::Picture("Icon", &img->gameObject(), icon, {0, 0}, {104, 104})->raycastTarget = false;
    return &img->gameObject();
}
} // namespace

BoardParts BoardBuilder::BuildParts(GameObject* canvas) {
    BoardParts p;
    p.m_Wall = UiBuild::Fill("m_Wall", canvas);
    p.m_RectParent = UiBuild::Node("m_RectParent", p.m_Wall, {0, 320}, {1000, 820});
    p.m_Wall2 = UiBuild::Fill("m_Wall2", canvas);
    p.m_Wall2->SetActive(false);

    p.m_PanParent = UiBuild::Fill("m_PanParent", canvas);
    p.m_Pan = Pan::Build(p.m_PanParent, {0, -560}, 640);
    p.m_TextPreview = TextTipPreview::Build(p.m_PanParent, {0, -160});
    p.m_Pan->m_TextPreview = p.m_TextPreview;

    p.m_ShuffleBtn = RoundButton("m_ShuffleBtn", canvas, "Textures/ui/btn_round_blue", "Textures/icons/shuffle", {-440, -470});
    p.m_Pan->m_ShuffleBtn = p.m_ShuffleBtn->GetComponent<Button>();
    p.m_ExtraBtn = RoundButton("m_ExtraBtn", canvas, "Textures/ui/btn_round_orange", "Textures/icons/bonus_words", {-440, -290});
    Image* badge = UiBuild::Picture("Badge", p.m_ExtraBtn, "Textures/ui/badge_red", {52, 52}, {64, 64});
    badge->raycastTarget = false;
    p.m_ExtraNum = UiBuild::Label("m_ExtraNum", &badge->gameObject(), "0", {0, 2}, {64, 64}, 36);
    p.m_ExtraNum->wrap = false;
    p.m_ExtraNumBadge = &badge->gameObject();
    auto* burst = UiBuild::Fill("ExtraEffect", p.m_ExtraBtn)->AddComponent<ParticleBurst>();
    kBonusButtonSparkle.ApplyTo(*burst);
    p.m_Pan->m_ExtraEffect = burst;

    p.m_TextFlyParent = UiBuild::Fill("m_TextFlyParent", canvas);
    p.m_EffectParent = UiBuild::Fill("m_EffectParent", canvas);
    return p;
}
