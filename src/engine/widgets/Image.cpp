/*
 * Draws a rectangle as a flat colour, one textured quad or a grid of up to nine quads. OnDraw
 * settles the rectangle and texture first and hands over to DrawSliced only when a border is above
 * zero. Configure fills the fields from a template, and its order matters because native sizing
 * needs the picture already read.
 */
#include "engine/widgets/Image.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"

namespace engine {

void Image::SetNativeSize() {
    if (!Picture.IsValid())
        return;
    Transform().SetSizeWithCurrentAnchors(Axis::Horizontal, Picture.Size().X);
    Transform().SetSizeWithCurrentAnchors(Axis::Vertical, Picture.Size().Y);
}

void Image::OnDraw(DrawContext& context) {
    Rect rect = Transform().GetRect();
    Color color = DrawColor();
    if (rect.Width <= 0 || rect.Height <= 0 || color.A <= 0)
        return;
    if (!Picture.IsValid()) {
        context.AddRect(rect, color);
        return;
    }
    Vec2 size = Picture.Size();
    if (PreserveAspect && Type == ImageType::Simple && size.X > 0 && size.Y > 0) {
        // The smaller ratio makes the whole picture fit, and the leftover space is split evenly. A
        // 50x50 picture in a 200x100 rect scales by min(4, 2) = 2 to 100x100 and moves 50 to the
        // right.
        float scale = std::min(rect.Width / size.X, rect.Height / size.Y);
        Vec2 fitted = size * scale;
        rect = {rect.X + (rect.Width - fitted.X) / 2, rect.Y + (rect.Height - fitted.Y) / 2, fitted.X,
                fitted.Y};
    }
    float pixelScale = context.PixelScale();
    // A sliced picture's borders are drawn at their own pixels, so it is never drawn smaller.
    const bool sliced =
        Type == ImageType::Sliced && (Border[0] > 0 || Border[1] > 0 || Border[2] > 0 || Border[3] > 0);
    // The size asked for is in pixels: a rect 100 units wide at pixel scale 2 asks for 200.
    TextureRef texture = sliced ? Picture.FullTexture() : Picture.TextureFor(rect.Size() * pixelScale);
    if (!texture)
        return;
    if (sliced)
        DrawSliced(context, rect, texture, color);
    else
        context.AddQuad(texture, rect, {0, 0, 1, 1}, color);
}

void Image::DrawSliced(DrawContext& context, const Rect& rect, const TextureRef& texture, Color color) {
    Vec2 size = Picture.Size();
    // Borders shrink together when the rect is smaller than both of them.
    float left = Border[0] * PixelsPerUnit, bottom = Border[1] * PixelsPerUnit;
    float right = Border[2] * PixelsPerUnit, top = Border[3] * PixelsPerUnit;
    // Borders of 30 and 30 in a width of 40 shrink by 40/60 to 20 each, leaving the middle column
    // no width. The division runs only when the sum exceeds the width, which OnDraw has checked is
    // positive, so the divisor can't be zero.
    float fitX = left + right > rect.Width ? rect.Width / (left + right) : 1;
    float fitY = bottom + top > rect.Height ? rect.Height / (bottom + top) : 1;
    left *= fitX;
    right *= fitX;
    bottom *= fitY;
    top *= fitY;
    float xs[4] = {rect.X, rect.X + left, rect.X + rect.Width - right, rect.X + rect.Width};
    float ys[4] = {rect.Y, rect.Y + bottom, rect.Y + rect.Height - top, rect.Y + rect.Height};
    // The fractions come from the unshrunk borders, so a squeezed border still shows all of its
    // art. A left border of 20 in a picture 100 wide ends at 0.2.
    float us[4] = {0, Border[0] / size.X, 1 - Border[2] / size.X, 1};
    // V runs down the texture: the bottom row of the rect is the texture's last rows.
    float vs[4] = {1, 1 - Border[1] / size.Y, Border[3] / size.Y, 0};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            Rect piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            if (piece.Width <= 0 || piece.Height <= 0)
                continue;
            // V falls as the rows go up, so the piece starts at the next row's value and its
            // height stays positive.
            Rect uv{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
            context.AddQuad(texture, piece, uv, color);
        }
}

void Image::Configure(TemplateProperties& properties) {
    Graphic::Configure(properties);
    properties.Read("image", Picture);
    properties.Read("preserveAspect", PreserveAspect);
    properties.ReadEnum("imageType", Type, {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}});
    std::vector<float> border;
    if (properties.Read("border", border)) {
        if (border.size() != 4)
            properties.Fail("border", "expected [left, bottom, right, top]");
        else
            std::copy(border.begin(), border.end(), Border);
    }
    properties.Read("pixelsPerUnit", PixelsPerUnit);
    bool nativeSize = false;
    if (properties.Read("nativeSize", nativeSize) && nativeSize)
        SetNativeSize();
}

} // namespace engine
