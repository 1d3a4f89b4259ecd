// RectMask: clips the drawing and the raycasts of its object's subtree to its rectangle
// (scroll view viewports, rounded panels).
#pragma once

#include "engine/render/Graphic.h"
#include "engine/scene/Component.h"

namespace engine {

class RectMask : public Component, public ClipRegion {
public:
    bool IsClipping() const override { return IsActiveAndEnabled(); }
};

} // namespace engine
