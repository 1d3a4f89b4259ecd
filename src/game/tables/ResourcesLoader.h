// Supplies the content tables' texts from the resource store: table NAME is the text resource
// "CSV/NAME" (a .csv file under the assets root).
#pragma once

#include "engine/resources/ResourceStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

class ResourcesLoader {
public:
    // The text of table `name` from the main resource store. When there is none, writes the
    // error line "CSV not found : " + name and returns nothing.
    static std::optional<std::string> LoadCSV(std::string_view name);
    // The same from the given store.
    static std::optional<std::string> LoadCSV(const engine::ResourceStore& store, std::string_view name);
};

} // namespace game
