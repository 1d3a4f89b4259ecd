// A coloured (optionally textured) image at a rectangle of its parent, anchored at the parent's
// lower-left corner: the building block of the render tests' small scenes.
#pragma once

#include "engine/scene/Object.h"
#include "engine/widgets/Image.h"

#include <string>

namespace phonetale_test {

inline engine::Image& AddImage(engine::Object& parent, const std::string& name, engine::Rect rect,
                               engine::Color color, engine::TextureRef texture = nullptr) {
    engine::Object& object = parent.AddChild(name);
    engine::RectTransform& t = object.Transform();
    t.AnchorMin = t.AnchorMax = {0, 0};
    t.Pivot = {0, 0};
    t.AnchoredPosition = {rect.X, rect.Y};
    t.SizeDelta = {rect.Width, rect.Height};
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    if (texture)
        image.Picture = engine::Sprite::FromTexture(texture);
    return image;
}

} // namespace phonetale_test
