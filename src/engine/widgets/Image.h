// Image: draws a picture (or a plain colour rectangle when it has none) over its object's
// rectangle, tinted by its colour; optionally keeping the picture's aspect, or sliced (nine
// patches with fixed borders, for bubbles and panels). Reports the picture's size as its
// preferred layout size.
#pragma once

#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layout.h"

namespace engine {

enum class ImageType { Simple, Sliced };

class Image : public Graphic, public LayoutElement {
public:
    Sprite Picture;
    bool PreserveAspect = false;
    ImageType Type = ImageType::Simple;
    // Sliced borders in picture pixels: left, bottom, right, top.
    float Border[4] = {0, 0, 0, 0};
    // Sliced borders are drawn at picture pixels times this (layout units per picture pixel).
    float PixelsPerUnit = 1;

    void SetSprite(Sprite sprite) { Picture = std::move(sprite); }
    // Sizes the object's rect to the picture's natural size.
    void SetNativeSize();

    void OnDraw(DrawContext& context) override;
    void Configure(TemplateProperties& properties) override;
    void Describe(Description& out) const override {
        if (Picture.IsValid())
            out.emplace_back("picture", Picture.Name());
    }
    float PreferredWidth() const override { return Picture.IsValid() ? Picture.Size().X : 0; }
    float PreferredHeight() const override { return Picture.IsValid() ? Picture.Size().Y : 0; }
    int LayoutPriority() const override { return 0; }

private:
    void DrawSliced(DrawContext& context, const Rect& rect, const TextureRef& texture, Color color);
};

} // namespace engine
