// Templates from arbitrary bytes: the loader must report a fault or build a tree, never crash,
// hang or leak, whatever the JSON (types, nesting, paths, includes of missing files).
#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLoader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The game's assets, so pictures and includes named by the seeds resolve.
    static bool ready = (engine::SetLogToStderr(false),
                         engine::EngineContext::Current().Resources().Mount(PHONETALE_DEFAULT_ASSETS));
    (void)ready;
    engine::Scene scene({450, 800});
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result =
        engine::EngineContext::Current().Templates().InstantiateText(text, "Fuzz.json", scene.Root());
    if (result)
        scene.Frame(1 / 60.f);
    return 0;
}
