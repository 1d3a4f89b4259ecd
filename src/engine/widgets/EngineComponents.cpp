// The engine's component types by the names templates use. A widget folder of the engine adds
// its registration call here (static registrars would be dropped by the static library's link).
#include "engine/audio/Audio.h"
#include "engine/layout/ToolkitComponents.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasScaler.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    if (registry.Find("Image"))
        return;
    registry.Register<Image>("Image");
    registry.Register<Button>("Button");
    registry.Register<RectMask>("RectMask");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<AudioSource>("AudioSource");
    RegisterToolkitComponents(registry);
}

} // namespace engine
