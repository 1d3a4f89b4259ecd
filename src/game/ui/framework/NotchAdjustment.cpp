/*
 * Turns the display's safe area into edge offsets for the configured group each time the component
 * is enabled. The offsets are overwritten, not added to, so enabling it again does not push the
 * edges further in.
 */
#include "game/ui/framework/NotchAdjustment.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateProperties.h"
#include "game/ui/framework/InputLogic.h"

namespace game {

void NotchAdjustment::Configure(engine::TemplateProperties& properties) {
    properties.Read("ShiftGroup", ShiftGroup);
    properties.Read("TopShift", TopShift);
    properties.Read("BottomShift", BottomShift);
}

void NotchAdjustment::OnEnable() {
    engine::Scene* scene = GetScene();
    engine::Object* group = ShiftGroup.Get();
    if (!scene || !group)
        return;
    const engine::Display& display = scene->GetDisplay();
    const engine::Rect& safe = display.SafeArea;
    engine::RectTransform& rect = group->Transform();
    // The pixel insets go to the layout offsets as they are.
    if (TopShift) {
        const int inset = NotchTopInset(display.Height, safe.Y + safe.Height / 2, safe.Height);
        // The top edge moves inward with a negative offset, so an inset of 100 is stored as -100;
        // X keeps its value.
        rect.SetOffsetMax({rect.OffsetMax().X, static_cast<float>(-inset)});
    }
    if (BottomShift) {
        const int inset = NotchBottomInset(safe.Y + safe.Height / 2, safe.Height);
        rect.SetOffsetMin({rect.OffsetMin().X, static_cast<float>(inset)});
    }
}

} // namespace game
