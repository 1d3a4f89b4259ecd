/*
 * Fetches a table's CSV text by name; the one-argument form passes the current engine context's
 * main store to the other, so both log a missing text the same way.
 */
#include "game/tables/ResourcesLoader.h"

#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"

namespace game {

std::optional<std::string> ResourcesLoader::LoadCSV(std::string_view name) {
    return LoadCSV(engine::EngineContext::Current().Resources(), name);
}

std::optional<std::string> ResourcesLoader::LoadCSV(const engine::ResourceStore& store,
                                                    std::string_view name) {
    auto text = store.ReadText("CSV/" + std::string(name), "csv");
    if (!text)
        engine::LogError("CSV not found : " + std::string(name));
    return text;
}

} // namespace game
