#include "core/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace eng;

GameObject* UiBuild::Node(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Vec2 anchor) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetAnchoredRect(anchor, pos, size);
    return o;
}

GameObject* UiBuild::Fill(const std::string& name, GameObject* parent) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().Stretch();
    return o;
}

Image* UiBuild::Picture(const std::string& name, GameObject* parent, const std::string& sprite, Vec2 pos, Vec2 size,
                        Vec2 anchor) {
    auto* img = Node(name, parent, pos, size, anchor)->AddComponent<Image>();
    img->SetSpritePath(sprite);
    if (img->sprite && img->sprite->border.Any()) img->type = Image::Type::Sliced;
    return img;
}

Text* UiBuild::Label(const std::string& name, GameObject* parent, const std::string& text, Vec2 pos, Vec2 size,
                     float fontSize, Color color) {
    auto* t = Node(name, parent, pos, size)->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = color;
    return t;
}
