// Game-wide definitions: the account id that stands for the player, and the text of a
// notification entry as the notification list and the pop-up banner show it. Texts come from
// the table registry that the story engine uses.
#pragma once

#include "game/base/Enums.h"
#include "game/core/GameData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TableController;

class GlobalDefine {
public:
    int32_t PlayerAccountID = kDefaultPlayerAccountID;

    // The process-wide definitions.
    static GlobalDefine& Main();

    // The entry's text, with the registry of the active story engine.
    static std::string GenerateNotificationText(const NotificationData& data);
    static std::string GenerateNotificationText(const NotificationData& data, const TableController& tables);
};

// Composite formatting: "{0}", "{1}", ... become the arguments in order, "{{" and "}}" single
// braces. A placeholder without an argument stays as written; a text that is not a valid
// format (a lone brace) is returned unchanged, with a warning naming it.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& arguments);

} // namespace game
