#include "game/ui/screens/popup/UIImagePopup.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/widgets/Image.h"

namespace game {
namespace {

// The opacity changes are relative and unclamped: the drawing clamps what it shows.
void RaiseAlpha(engine::Image* image, float by) {
    if (image)
        image->SetAlpha(image->GetColor().A + by);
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

void UIImagePopup::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    properties.Field("Background", Background);
    properties.Field("MessageImage", MessageImage);
}

void UIImagePopup::Show(engine::Image& from) {
    engine::Image* image = MessageImage.Get();
    if (!init && image)
        Origin = WorldPosition(image->GetObject());
    init = true;
    UIControllerBasic::Show();
    if (image)
        image->SetSprite(from.Picture);
    StartTask(Opening(WorldPosition(from.GetObject()) + kStartOffset));
}

engine::Task UIImagePopup::Opening(engine::Vec3 start) {
    engine::Image* image = MessageImage.Get();
    if (!image)
        co_return;
    RaiseAlpha(Background.Get(), -1.0f);
    RaiseAlpha(image, -1.0f);
    SetScale(*image, 0.5f);
    SetWorldPosition(image->GetObject(), start);
    co_await engine::EndOfFrame();
    for (int i = 0; i < kOpeningSteps; ++i) {
        RaiseAlpha(Background.Get(), 0.1f);
        RaiseAlpha(image, 0.1f);
        const float t = float(i) / float(kOpeningSteps);
        SetWorldPosition(image->GetObject(),
                         {Origin.X * t + start.X * (1 - t), Origin.Y * t + start.Y * (1 - t),
                          Origin.Z * t + start.Z * (1 - t)});
        SetScale(*image, 0.5f * (1 - t) + t);
        co_await engine::EndOfFrame();
    }
    SetScale(*image, 1.0f);
    SetWorldPosition(image->GetObject(), Origin);
}

} // namespace game
