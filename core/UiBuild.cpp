/*
 * Builds UI objects in code from small steps: Node and Fill create and place an object, Picture
 * and Label put a component on a Node, and Dialog combines them into a frame with mask, ribbon and
 * title. Each helper parents what it creates and returns a pointer for further set-up.
 */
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
    // The sprite may be null after SetSpritePath, so it is tested before its borders are read; an
    // image without borders keeps its default type.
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

UiBuild::DialogParts UiBuild::Dialog(GameObject* root, Vec2 pos, Vec2 size, const std::string& ribbonSprite,
                                     const std::string& title, Color titleOutline) {
    auto* mask = Fill("Mask", root)->AddComponent<Image>();
    mask->color = Palette::DialogMask;
    GameObject* content = Node("m_Content", root, pos, size);
    // Stretch replaces the fixed rectangle, so the frame follows the content's size.
    Picture("Frame", content, "Textures/ui/dialog_frame", {0, 0}, size)->transform().Stretch();
    // Centred on the top edge: for a height of 1200 the ribbon sits at y = 600 and the title at
    // 622. It takes no raycasts, so it does not catch taps itself.
    Picture("Ribbon", content, ribbonSprite, {0, size.y / 2}, {800, 224})->raycastTarget = false;
    Text* text = Label("Title", content, title, {0, size.y / 2 + 22}, {600, 110},
                       TextStyles::DialogTitle.Outlined(titleOutline));
    return {content, text};
}

// Measured from the dialog's centre: a 900 x 1200 dialog gives {412, 546}.
Vec2 UiBuild::CloseButtonPosition(Vec2 dialogSize) { return {dialogSize.x / 2 - 38, dialogSize.y / 2 - 54}; }

Text* UiBuild::Label(const std::string& name, GameObject* parent, const std::string& text, Vec2 pos, Vec2 size,
                     const TextStyle& style) {
    Text* t = Label(name, parent, text, pos, size, style.size, style.color);
    // Applied last, on top of the size and colour the plain Label has set.
    style.ApplyTo(*t);
    return t;
}
