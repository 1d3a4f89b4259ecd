// UIImagePopup: a chat picture shown enlarged. Each opening grows the picture out of the tapped
// one into its resting place while picture and backdrop fade in from transparent to the
// opacities the template gives them, over 15 frame-end steps.
// Depends on the screen stack and the engine's images and frame-stepped tasks.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "game/ui/framework/ImageScreen.h"
#include "game/ui/framework/UIControllerBasic.h"

namespace engine {
class Image;
} // namespace engine

namespace game {

class UIImagePopup : public UIControllerBasic, public ImageScreen {
public:
    static constexpr int kOpeningSteps = 15;
    // The fade reaches the resting opacities after this many motion steps.
    static constexpr int kFadeSteps = 10;
    // Where the picture starts, from the tapped picture, in layout units (the popup's own).
    static constexpr engine::Vec3 kStartOffset{256, 256, 0};

    engine::Handle<engine::Image> Background;
    engine::Handle<engine::Image> MessageImage;
    // The resting place of MessageImage in world coordinates, taken at the first opening.
    engine::Vec3 Origin;
    bool init = false;
    // The opacities the picture and the backdrop fade in to, also taken at the first opening.
    float ImageRestAlpha = 1;
    float BackgroundRestAlpha = 1;

    using UIControllerBasic::Show;
    void Show(engine::Image& from) override;

    void Configure(engine::TemplateProperties& properties) override;

private:
    engine::Task Opening(engine::Vec3 start);
};

// World positions of an object's pivot (world space is the screen's space).
engine::Vec3 WorldPosition(const engine::Object& object);
void SetWorldPosition(engine::Object& object, engine::Vec3 position);

} // namespace game
