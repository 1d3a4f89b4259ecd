/*
 * Builds the text shown for a notification from the tables' texts and names.
 * GenerateNotificationText picks the layout by type, Body supplies the lower part for posts and
 * messages, and FormatComposite fills the numbered placeholders. Problems in the data end in
 * readable text rather than an error: a malformed format comes back as it was, with a warning in
 * the log.
 */
#include "game/core/GlobalDefine.h"

#include "engine/core/Log.h"
#include "game/core/PlayerController.h"
#include "game/tables/TableController.h"

namespace game {

GlobalDefine& GlobalDefine::Main() {
    static GlobalDefine instance;
    return instance;
}

// Doubled braces stand for single ones, so "{{0}}" gives "{0}". With the one argument "Ann", "{0}
// met {1}" gives "Ann met {1}": an index without an argument keeps its placeholder. Any syntax
// fault returns the whole format untouched, never a half-filled text.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            engine::LogWarning("Text is not a valid format (a lone '}'): " + std::string(format));
            return std::string(format);
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        // "{index}" with an optional ",alignment" or ":format" part, which is ignored.
        const size_t close = format.find('}', i);
        size_t digitsEnd = i + 1;
        while (digitsEnd < format.size() && format[digitsEnd] >= '0' && format[digitsEnd] <= '9')
            ++digitsEnd;
        // The npos test comes first because a closing brace after i guarantees that digitsEnd is
        // inside the text when it is indexed. At least one digit and at most six are allowed, so
        // stoul below neither throws nor overflows. A '{' before the closing brace, as in
        // "{0:{1}}", is refused.
        if (close == std::string_view::npos || digitsEnd == i + 1 || digitsEnd - i - 1 > 6 ||
            (format[digitsEnd] != '}' && format[digitsEnd] != ',' && format[digitsEnd] != ':') ||
            format.substr(i + 1, close - i - 1).find('{') != std::string_view::npos) {
            engine::LogWarning("Text is not a valid format (a bad placeholder): " + std::string(format));
            return std::string(format);
        }
        const size_t index = std::stoul(std::string(format.substr(i + 1, digitsEnd - i - 1)));
        if (index < arguments.size())
            out += arguments[index];
        else
            out.append(format.substr(i, close - i + 1));
        // Continues after the closing brace: for "{0,5}" at the start, i becomes 4 and the loop
        // moves on to 5.
        i = close;
    }
    return out;
}

namespace {
// Heading, then the body with the tags' account names filled in (an untagged body unchanged).
std::string Body(const NotificationData& data, const TableController& tables) {
    std::string body = tables.GetLocaliztionText(data.TextID);
    // Without tags the body skips FormatComposite, so its braces stay literal, doubled ones
    // included. With tags, the first account's name fills {0}, the second {1}, and so on.
    if (!data.Tags || data.Tags->empty())
        return body;
    std::vector<std::string> names;
    names.reserve(data.Tags->size());
    for (int32_t account : *data.Tags)
        names.push_back(tables.GetAccountText(account));
    return FormatComposite(body, names);
}
} // namespace

std::string GlobalDefine::GenerateNotificationText(const NotificationData& data,
                                                   const TableController& tables) {
    switch (data.Type) {
    case NotificationType::Achievement: {
        // For an achievement, AccountID is the key of a row in the achievement table, not an
        // account.
        const AchievementTableData* row =
            tables._AchevementTable ? tables._AchevementTable->Find(data.AccountID) : nullptr;
        // A missing row still names the entry, as the text lookup names a missing text.
        const std::string name = row ? tables.GetLocaliztionText(row->Name)
                                     : "No such achievement : " + std::to_string(data.AccountID);
        // The name goes in as an argument, so braces inside it are not read as placeholders.
        return FormatComposite(tables.GetLocaliztionText(10008),
                               {"<b><color=#5DA2C6>" + name + "</color></b>"});
    }
    case NotificationType::Post:
        return FormatComposite(tables.GetLocaliztionText(10002), {tables.GetAccountText(data.AccountID)}) +
               "\n" + Body(data, tables);
    case NotificationType::Message:
        return tables.GetAccountText(data.AccountID) + "\n" + Body(data, tables);
    default:
        return std::string();
    }
}

// Uses the active player's tables; without an active player the text is empty.
std::string GlobalDefine::GenerateNotificationText(const NotificationData& data) {
    const PlayerController* player = PlayerController::Active();
    if (!player)
        return std::string();
    return GenerateNotificationText(data, player->Tables());
}

} // namespace game
