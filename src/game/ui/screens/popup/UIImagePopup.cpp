#include "game/ui/screens/popup/UIImagePopup.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/widgets/Image.h"
#include "game/settings/ComfortSettings.h"

#include <algorithm>

namespace game {
namespace {

// One step of the fade: a tenth of the resting opacity, never past it. Every opening starts
// from transparent, whatever the opacity the previous one was left at.
void FadeStep(engine::Image* image, float rest) {
    if (image)
        image->SetAlpha(std::min(rest, image->GetColor().A + rest / float(UIImagePopup::kFadeSteps)));
}

float AlphaOf(const engine::Image* image) {
    return image ? image->GetColor().A : 1.0f;
}

void SetScale(engine::Image& image, float scale) {
    image.Transform().LocalScale = {scale, scale, scale};
}

} // namespace

engine::Vec3 WorldPosition(const engine::Object& object) {
    const engine::Vec2 world = object.Transform().LocalToWorld({0, 0});
    return {world.X, world.Y, object.Transform().PositionZ};
}

void SetWorldPosition(engine::Object& object, engine::Vec3 position) {
    engine::Vec2 local{position.X, position.Y};
    if (const engine::Object* parent = object.Parent())
        local = parent->Transform().WorldToLocal(local);
    object.Transform().SetLocalPosition({local.X, local.Y, position.Z});
}

namespace {
const engine::FieldTable<UIImagePopup> kUIImagePopupFields = {
    {"Background", &UIImagePopup::Background},
    {"MessageImage", &UIImagePopup::MessageImage},
};
} // namespace

void UIImagePopup::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUIImagePopupFields.Bind(properties, *this);
}

void UIImagePopup::Show(engine::Image& from) {
    engine::Image* image = MessageImage.Get();
    if (!init) {
        if (image)
            Origin = WorldPosition(image->GetObject());
        ImageRestAlpha = AlphaOf(image);
        BackgroundRestAlpha = AlphaOf(Background.Get());
    }
    init = true;
    UIControllerBasic::Show();
    if (image)
        image->SetSprite(from.Picture);
    // The offset is in layout units; the world is in pixels, which differ by the interface's scale.
    const engine::Vec2 offset =
        GetObject().Transform().WorldMatrix().ApplyVector({kStartOffset.X, kStartOffset.Y});
    StartTask(Opening(WorldPosition(from.GetObject()) + engine::Vec3{offset.X, offset.Y, kStartOffset.Z}));
}

engine::Task UIImagePopup::Opening(engine::Vec3 start) {
    engine::Image* image = MessageImage.Get();
    if (!image)
        co_return;
    if (engine::Image* background = Background.Get())
        background->SetAlpha(0);
    image->SetAlpha(0);
    // With reduced motion the picture only fades in, in its place and at its size.
    const float fromScale = comfort::GetReducedMotion() ? 1.0f : 0.5f;
    if (comfort::GetReducedMotion())
        start = Origin;
    SetScale(*image, fromScale);
    SetWorldPosition(image->GetObject(), start);
    co_await engine::EndOfFrame();
    for (int i = 0; i < kOpeningSteps; ++i) {
        FadeStep(Background.Get(), BackgroundRestAlpha);
        FadeStep(image, ImageRestAlpha);
        const float t = float(i) / float(kOpeningSteps);
        SetWorldPosition(image->GetObject(),
                         {Origin.X * t + start.X * (1 - t), Origin.Y * t + start.Y * (1 - t),
                          Origin.Z * t + start.Z * (1 - t)});
        SetScale(*image, fromScale * (1 - t) + t);
        co_await engine::EndOfFrame();
    }
    SetScale(*image, 1.0f);
    SetWorldPosition(image->GetObject(), Origin);
}

} // namespace game
