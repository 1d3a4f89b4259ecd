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

void RegisterEngineComponents() {
    static bool done = false;
    if (done)
        return;
    done = true;
    ComponentRegistry& registry = ComponentRegistry::Main();
    registry.Register<Image>("Image");
    registry.Register<Button>("Button");
    registry.Register<RectMask>("RectMask");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<AudioSource>("AudioSource");
    RegisterToolkitComponents();
}

} // namespace engine
