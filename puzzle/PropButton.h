#pragma once
#include <functional>
#include <string>

#include "data/PropType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class Prop;
namespace eng {
class Text;
}

/// A hint button: arms its kind on press, shows the price when nothing is owned and the owned count otherwise.
class PropButton final : public eng::Component {
public:
    /// The kind (set in the scene).
    PropType Name = PropType::RandomHint;
    eng::Ref<eng::GameObject> m_PriceObj;
    eng::Ref<eng::Text> m_PriceText;
    eng::Ref<eng::GameObject> m_FreeObj;
    eng::Ref<eng::Text> m_NumText;
    /// Sprite of the pieces that fly in on an addition.
    std::string m_CoinSprite = "Textures/icons/hint_light";

    /// Makes `button` the hint button of `type`: builds the owned-count badge beside the given price group.
    static PropButton* Attach(eng::GameObject* button, PropType type, eng::GameObject* priceObj, eng::Text* priceText);

    /// Takes the kind's hint, resets it and listens to its count (the creation steps, once Name is set).
    void Bind(PropType type);
    /// Shows the owned count and price and picks the group to show.
    void RefreshText();
    /// Pieces fly from `startPosition` (world units) into the button; `completeCallback` 0.5 s after the last.
    void StartAddAnimation(eng::Vec3 startPosition, int number, std::function<void()> completeCallback, bool needRandom);

    void Start() override;
    void OnDestroy() override;

private:
    eng::Routine AddAnimation(std::vector<eng::Ref<eng::GameObject>> pieces, std::function<void()> callback);
    Prop* m_prop = nullptr;
    int m_listenerId = 0;
};
