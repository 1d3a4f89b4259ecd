#include "game/core/GameDataJson.h"

#include <limits>

namespace game {

using Json = nlohmann::ordered_json;

namespace {
Json Text(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}
Json List(const std::optional<IdList>& list) {
    return list ? Json(*list) : Json(nullptr);
}

Json PostJson(const PostData& post) {
    return Json{
        {"ID", post.ID}, {"IsLike", post.IsLike}, {"FirstLike", post.FirstLike}, {"IsRead", post.IsRead}};
}

Json NodeJson(const MessageContentData& node) {
    return Json{{"Account", node.Account},           {"NodeID", node.NodeID},     {"TID", node.TID},
                {"Tags", List(node.Tags)},           {"Links", List(node.Links)}, {"Frame", Text(node.Frame)},
                {"ImageName", Text(node.ImageName)}, {"IsHead", node.IsHead}};
}

Json ScriptJson(const MessageJson& script) {
    Json contents = nullptr;
    if (script.Contents) {
        contents = Json::array();
        for (const MessageContentData& node : *script.Contents)
            contents.push_back(NodeJson(node));
    }
    return Json{{"ID", script.ID}, {"Contents", contents}, {"Accounts", List(script.Accounts)}};
}

Json HistoryJson(const History& line) {
    return Json{{"AccountID", line.AccountID},
                {"isPlayer", line.isPlayer},
                {"MessageContent", line.MessageContent},
                {"Read", line.Read},
                {"Frame", int32_t(line.Frame)},
                {"ImageName", Text(line.ImageName)},
                {"Tags", List(line.Tags)}};
}

Json ConversationJson(const MessageData& conversation) {
    Json history = Json::array();
    for (const History& line : conversation.HistoryMessage)
        history.push_back(HistoryJson(line));
    return Json{
        {"AccountID", conversation.AccountID},
        {"HistoryMessage", history},
        {"CurrentCID", conversation.CurrentCID},
        {"CurrentMessageFile", Text(conversation.CurrentMessageFile)},
        {"messageJson", conversation.messageJson ? ScriptJson(*conversation.messageJson) : Json(nullptr)}};
}

Json NotificationJson(const NotificationData& entry) {
    return Json{{"IsRead", entry.IsRead},       {"IsNew", entry.IsNew},   {"Type", int32_t(entry.Type)},
                {"AccountID", entry.AccountID}, {"TextID", entry.TextID}, {"Tags", List(entry.Tags)},
                {"PostID", entry.PostID}};
}

// Reading: each helper checks one value and reports the path of a fault.
struct Reader {
    std::string& Error;

    bool Fail(const std::string& path, const char* expected) {
        if (Error.empty())
            Error = path + ": expected " + expected;
        return false;
    }
    const nlohmann::json* Field(const nlohmann::json& object, const char* key) {
        const auto found = object.find(key);
        return found == object.end() ? nullptr : &*found;
    }
    bool Object(const nlohmann::json& value, const std::string& path) {
        return value.is_object() || Fail(path, "an object");
    }
    bool Int(const nlohmann::json& object, const char* key, int32_t& out, const std::string& path) {
        const nlohmann::json* value = Field(object, key);
        if (!value)
            return true;
        int64_t number = 0;
        if (value->is_number_unsigned() &&
            value->get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max()))
            number = int64_t(value->get<uint64_t>());
        else if (value->is_number_integer() && !value->is_number_unsigned())
            number = value->get<int64_t>();
        else
            return Fail(path + "." + key, "a 32-bit integer");
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            return Fail(path + "." + key, "a 32-bit integer");
        out = int32_t(number);
        return true;
    }
    bool Bool(const nlohmann::json& object, const char* key, bool& out, const std::string& path) {
        const nlohmann::json* value = Field(object, key);
        if (!value)
            return true;
        if (!value->is_boolean())
            return Fail(path + "." + key, "true or false");
        out = value->get<bool>();
        return true;
    }
    bool Text(const nlohmann::json& object, const char* key, std::optional<std::string>& out,
              const std::string& path) {
        const nlohmann::json* value = Field(object, key);
        if (!value)
            return true;
        if (value->is_null())
            out.reset();
        else if (value->is_string())
            out = value->get<std::string>();
        else
            return Fail(path + "." + key, "a text or null");
        return true;
    }
    bool Ints(const nlohmann::json& object, const char* key, std::optional<IdList>& out,
              const std::string& path) {
        const nlohmann::json* value = Field(object, key);
        if (!value)
            return true;
        if (value->is_null()) {
            out.reset();
            return true;
        }
        if (!value->is_array())
            return Fail(path + "." + key, "an array of integers or null");
        IdList list;
        for (size_t i = 0; i < value->size(); ++i) {
            const nlohmann::json wrapped = {{"v", (*value)[i]}};
            int32_t item = 0;
            if (!(*value)[i].is_number_integer() ||
                !Int(wrapped, "v", item, path + "." + key + "[" + std::to_string(i) + "]"))
                return Fail(path + "." + key + "[" + std::to_string(i) + "]", "a 32-bit integer");
            list.push_back(item);
        }
        out = std::move(list);
        return true;
    }
    template <class Each>
    bool Array(const nlohmann::json& object, const char* key, const std::string& path, bool nullable,
               Each&& each) {
        const nlohmann::json* value = Field(object, key);
        if (!value || (nullable && value->is_null()))
            return true;
        if (!value->is_array())
            return Fail(path + "." + key, nullable ? "an array or null" : "an array");
        for (size_t i = 0; i < value->size(); ++i) {
            const std::string at = path + "." + key + "[" + std::to_string(i) + "]";
            if (!Object((*value)[i], at) || !each((*value)[i], at))
                return false;
        }
        return true;
    }

    bool Post(const nlohmann::json& j, const std::string& p, PostData& post) {
        return Int(j, "ID", post.ID, p) && Bool(j, "IsLike", post.IsLike, p) &&
               Bool(j, "FirstLike", post.FirstLike, p) && Bool(j, "IsRead", post.IsRead, p);
    }
    bool Node(const nlohmann::json& j, const std::string& p, MessageContentData& node) {
        return Int(j, "Account", node.Account, p) && Int(j, "NodeID", node.NodeID, p) &&
               Int(j, "TID", node.TID, p) && Ints(j, "Tags", node.Tags, p) &&
               Ints(j, "Links", node.Links, p) && Text(j, "Frame", node.Frame, p) &&
               Text(j, "ImageName", node.ImageName, p) && Bool(j, "IsHead", node.IsHead, p);
    }
    bool Script(const nlohmann::json& j, const std::string& p, MessageJson& script) {
        if (!Int(j, "ID", script.ID, p) || !Ints(j, "Accounts", script.Accounts, p))
            return false;
        if (const nlohmann::json* contents = Field(j, "Contents"); contents && contents->is_array())
            script.Contents.emplace();
        return Array(j, "Contents", p, true, [&](const nlohmann::json& item, const std::string& at) {
            return Node(item, at, script.Contents->emplace_back());
        });
    }
    bool Line(const nlohmann::json& j, const std::string& p, History& line) {
        int32_t frame = int32_t(line.Frame);
        if (!Int(j, "AccountID", line.AccountID, p) || !Bool(j, "isPlayer", line.isPlayer, p) ||
            !Int(j, "MessageContent", line.MessageContent, p) || !Bool(j, "Read", line.Read, p) ||
            !Int(j, "Frame", frame, p) || !Text(j, "ImageName", line.ImageName, p) ||
            !Ints(j, "Tags", line.Tags, p))
            return false;
        line.Frame = MessageFrameType(frame);
        return true;
    }
    bool Conversation(const nlohmann::json& j, const std::string& p, MessageData& conversation) {
        if (!Int(j, "AccountID", conversation.AccountID, p) ||
            !Int(j, "CurrentCID", conversation.CurrentCID, p) ||
            !Text(j, "CurrentMessageFile", conversation.CurrentMessageFile, p))
            return false;
        if (!Array(j, "HistoryMessage", p, false, [&](const nlohmann::json& item, const std::string& at) {
                return Line(item, at, conversation.HistoryMessage.emplace_back());
            }))
            return false;
        const nlohmann::json* script = Field(j, "messageJson");
        if (!script || script->is_null())
            return true;
        if (!Object(*script, p + ".messageJson"))
            return false;
        return Script(*script, p + ".messageJson", conversation.messageJson.emplace());
    }
    bool Notification(const nlohmann::json& j, const std::string& p, NotificationData& entry) {
        int32_t type = int32_t(entry.Type);
        if (!Bool(j, "IsRead", entry.IsRead, p) || !Bool(j, "IsNew", entry.IsNew, p) ||
            !Int(j, "Type", type, p) || !Int(j, "AccountID", entry.AccountID, p) ||
            !Int(j, "TextID", entry.TextID, p) || !Ints(j, "Tags", entry.Tags, p) ||
            !Int(j, "PostID", entry.PostID, p))
            return false;
        entry.Type = NotificationType(type);
        return true;
    }
};
} // namespace

Json GameDataToJson(const GameData& data) {
    Json posts = Json::array(), conversations = Json::array(), prepared = Json::array(),
         notifications = Json::array(), flags = Json::array();
    for (const auto& post : data.PostList)
        posts.push_back(PostJson(*post));
    for (const auto& conversation : data.MessageList)
        conversations.push_back(ConversationJson(*conversation));
    for (const auto& post : data.PlayerPost)
        prepared.push_back(PostJson(*post));
    for (const auto& entry : data.Notifications)
        notifications.push_back(NotificationJson(*entry));
    for (const auto& [id, value] : data.Flags)
        flags.push_back(Json::array({id, value}));
    return Json{{"PlayerName", Text(data.PlayerName)},
                {"PlayerAvatarIndex", data.PlayerAvatarIndex},
                {"StroyDay", data.StroyDay},
                {"NextDay", data.NextDay},
                {"SaveTime", data.SaveTime.Ticks},
                {"PostList", posts},
                {"MessageList", conversations},
                {"PlayerPost", prepared},
                {"Notifications", notifications},
                {"Flags", flags},
                {"Music", data.Music},
                {"SoundEffect", data.SoundEffect},
                {"Language", data.Language}};
}

std::optional<GameData> GameDataFromJson(const nlohmann::json& json, std::string& error) {
    Reader r{error};
    GameData data;
    const std::string p = "GameData";
    if (!r.Object(json, p))
        return std::nullopt;
    bool ok = r.Text(json, "PlayerName", data.PlayerName, p) &&
              r.Int(json, "PlayerAvatarIndex", data.PlayerAvatarIndex, p) &&
              r.Int(json, "StroyDay", data.StroyDay, p) && r.Bool(json, "NextDay", data.NextDay, p) &&
              r.Bool(json, "Music", data.Music, p) && r.Bool(json, "SoundEffect", data.SoundEffect, p) &&
              r.Int(json, "Language", data.Language, p);
    if (ok)
        if (const nlohmann::json* time = r.Field(json, "SaveTime")) {
            if (!time->is_number_integer() || (!time->is_number_unsigned() && time->get<int64_t>() < 0) ||
                time->get<uint64_t>() > uint64_t(DateTime::MaxTicks))
                ok = r.Fail(p + ".SaveTime", "ticks from 0 to 3155378975999999999");
            else
                data.SaveTime = DateTime{time->get<int64_t>()};
        }
    ok = ok && r.Array(json, "PostList", p, false, [&](const nlohmann::json& item, const std::string& at) {
        return r.Post(item, at, *data.PostList.emplace_back(std::make_shared<PostData>()));
    });
    ok = ok && r.Array(json, "PlayerPost", p, false, [&](const nlohmann::json& item, const std::string& at) {
        return r.Post(item, at, *data.PlayerPost.emplace_back(std::make_shared<PostData>()));
    });
    ok = ok && r.Array(json, "MessageList", p, false, [&](const nlohmann::json& item, const std::string& at) {
        return r.Conversation(item, at, *data.MessageList.emplace_back(std::make_shared<MessageData>()));
    });
    ok = ok &&
         r.Array(json, "Notifications", p, false, [&](const nlohmann::json& item, const std::string& at) {
             return r.Notification(item, at,
                                   *data.Notifications.emplace_back(std::make_shared<NotificationData>()));
         });
    if (ok)
        if (const nlohmann::json* flags = r.Field(json, "Flags")) {
            if (!flags->is_array())
                ok = r.Fail(p + ".Flags", "an array of [id, value] pairs");
            for (size_t i = 0; ok && i < flags->size(); ++i) {
                const nlohmann::json& pair = (*flags)[i];
                const std::string at = p + ".Flags[" + std::to_string(i) + "]";
                int32_t id = 0;
                if (!pair.is_array() || pair.size() != 2 || !pair[1].is_boolean() ||
                    !pair[0].is_number_integer() || !r.Int(nlohmann::json{{"id", pair[0]}}, "id", id, at))
                    ok = r.Fail(at, "an [id, value] pair of a 32-bit integer and true or false");
                else if (!data.Flags.Add(id, pair[1].get<bool>()))
                    ok = r.Fail(at, "a flag id not given before");
            }
        }
    if (!ok)
        return std::nullopt;
    return data;
}

std::string DumpJsonLine(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace game
