// NotchAdjustment: moves the top and/or bottom edge of a group inward by the display's unsafe
// margins (camera notch, rounded corners, system bars) when its object is enabled.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Object;
}

namespace game {

class NotchAdjustment : public engine::Component {
public:
    engine::Handle<engine::Object> ShiftGroup;
    bool TopShift = false;
    bool BottomShift = false;

    void Configure(engine::TemplateProperties& properties) override;

protected:
    void OnEnable() override;
};

} // namespace game
