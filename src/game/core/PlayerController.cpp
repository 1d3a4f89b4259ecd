/*
 * Runs the story by letting one event cause others. InvokeTrigger finds the table rows of an
 * event, and each row whose conditions hold calls InvokeSpecial, InsertPost, InsertMessage or
 * InvokeFlag, which change gameData and can lead back into InvokeTrigger. That recursion shares
 * m_Chain, which bounds its depth, and m_Index, which is rebuilt when the trigger table is
 * replaced. Init starts the first day and NextStoryDay each later one, both through a special
 * event. Achievements live in the preference store instead of gameData, so they outlast a fresh
 * game state.
 */
#include "game/core/PlayerController.h"

#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "game/base/Analytics.h"
#include "game/core/GlobalDefine.h"
#include "game/tables/TableController.h"

#include <algorithm>
#include <cstdio>

namespace game {

namespace {
PlayerController* g_Active = nullptr;

// Kind in the high 32 bits, id in the low 32: kind 2 with id 5 gives 0x200000005. The casts to
// uint32_t keep a negative id from sign-extending over the kind.
constexpr uint64_t EventKey(TriggerType kind, int32_t id) {
    return (uint64_t(uint32_t(kind)) << 32) | uint32_t(id);
}

std::string EventName(TriggerType kind, int32_t id) {
    const std::string_view name = EnumName(kind);
    return (name.empty() ? std::to_string(int32_t(kind)) : std::string(name)) + " " + std::to_string(id);
}
} // namespace

PlayerController::PlayerController(TableController& tables, engine::PreferenceStore& preferences,
                                   const engine::ResourceStore* scripts)
    : m_Tables(tables), m_Preferences(preferences), m_Scripts(scripts) {
    // Each slot's holder is saved before it is replaced, so that the destructor can put it back.
    m_PreviousActive = g_Active;
    g_Active = this;
    m_PreviousHost = ConversationHost::Current();
    ConversationHost::SetCurrent(this);
    m_PreviousContext = tables.GetTextContext();
    tables.SetTextContext(this);
}

PlayerController::~PlayerController() {
    // A slot is given back only while this engine still holds it; a later registration stays in
    // place.
    if (g_Active == this)
        g_Active = m_PreviousActive;
    if (ConversationHost::Current() == this)
        ConversationHost::SetCurrent(m_PreviousHost);
    if (m_Tables.GetTextContext() == this)
        m_Tables.SetTextContext(m_PreviousContext);
}

PlayerController* PlayerController::Active() {
    return g_Active;
}

void PlayerController::Init() {
    // Replaces everything in the state, settings such as Music and Language included. This comes
    // before the event, whose posts and flags would otherwise be wiped.
    gameData = GameData();
    InvokeSpecial(int32_t(SpecialTrigger::SP1_DAY1));
}

const PlayerController::TriggerIndex& PlayerController::Index() {
    const auto& table = m_Tables._TriggerTable;
    // Compares table objects, not their contents, so rows edited in place would not cause a
    // rebuild. The index holds its table, so a new table cannot take the old one's address and be
    // mistaken for it. Without a table the index is empty and lookups find nothing.
    if (!m_Index || m_Index->Table.get() != table.get()) {
        // Each (kind, id) keeps its rows in file order, so walking one key's rows is the walk
        // of the whole table restricted to the rows that can match.
        auto index = std::make_shared<TriggerIndex>();
        index->Table = table;
        if (table)
            for (const TriggerTableData& row : *table)
                index->Rows[EventKey(row.TriggerType, row.TriggerID)].push_back(&row);
        m_Index = std::move(index);
    }
    return *m_Index;
}

std::string PlayerController::DescribeChain() const {
    // The first and the last few events: a loop shows at the end, its cause at the start.
    std::string text;
    const size_t n = m_Chain.size();
    for (size_t i = 0; i < n; ++i) {
        // Up to 12 events are listed whole. With 13, events 0 to 4 are written, i becomes 6, the
        // loop's own step makes it 7, and the last six (7 to 12) follow.
        if (i == 5 && n > 12) {
            text += " > ...";
            i = n - 7;
            continue;
        }
        text += (i ? " > " : "") + EventName(m_Chain[i].first, m_Chain[i].second);
    }
    return text;
}

void PlayerController::InvokeTrigger(TriggerType kind, int32_t triggerID) {
    // Walks already open count, so with a limit of 1000 the 1001st nested walk is refused. Only
    // that event is dropped; the walks around it carry on with their next rows.
    if (int(m_Chain.size()) >= MaxEventDepth) {
        engine::LogError("Event chain deeper than " + std::to_string(MaxEventDepth) +
                         " events: " + EventName(kind, triggerID) + " is not run. Chain: " + DescribeChain());
        return;
    }
    // Hold the index: a nested reload of the tables must not free the rows being walked.
    const std::shared_ptr<const TriggerIndex> index = (Index(), m_Index);
    const auto found = index->Rows.find(EventKey(kind, triggerID));
    // An event without rows leaves before it joins the chain, so it uses no depth.
    if (found == index->Rows.end())
        return;
    m_Chain.emplace_back(kind, triggerID);
    // Conditions are tested as each row is reached, so a flag raised by an earlier row counts for
    // the later ones. A condition id of 0 means no condition, and both must hold.
    for (const TriggerTableData* row : found->second) {
        if (row->GameConditionID != 0 && !GetFlag(row->GameConditionID))
            continue;
        if (row->GameConditionID2 != 0 && !GetFlag(row->GameConditionID2))
            continue;
        switch (row->TargetType) {
        case TriggerType::SPECIAL:
            InvokeSpecial(row->TargetID);
            break;
        case TriggerType::POST:
            InsertPost(row->TargetID);
            break;
        case TriggerType::MESSAGE:
            InsertMessage(row->TargetID);
            break;
        case TriggerType::FLAG:
            InvokeFlag(row->TargetID);
            break;
        default:
            break;
        }
    }
    m_Chain.pop_back();
}

int32_t PlayerController::AchievementOfSpecial(int32_t specialId) {
    if (specialId == 60002)
        return 1;
    // Consecutive ids map to achievements 2 to 16: 60080 gives 2, 60085 gives 7, 60094 gives 16.
    if (specialId >= 60080 && specialId <= 60094)
        return specialId - 60080 + 2;
    return 0;
}

void PlayerController::InvokeSpecial(int32_t TargetUUID) {
    if (TargetUUID >= 60041 && TargetUUID <= 60060) {
        // Set before the walk, so whatever the rows start already sees the day as over.
        gameData.NextDay = true;
        InvokeTrigger(TriggerType::SPECIAL, TargetUUID);
        return;
    }
    if (TargetUUID >= int32_t(SpecialTrigger::SP101_ENDING_START) &&
        TargetUUID <= int32_t(SpecialTrigger::SP199_ENDING_END)) {
        const int32_t ending = TargetUUID - 60100;
        // Added directly, not through InvokeFlag, so no flag event runs. An ending also skips the
        // trigger walk, and its handler comes last, when IsStoryFinished can already report it.
        gameData.Flags.Add(StoryFinishedFlag, true);
        Analytics::LogEvent("Ending", {{"endingid", std::to_string(ending)}});
        Analytics::LogEvent("Date", {{"nthday", "21"}});
        if (m_EndingHandler)
            m_EndingHandler(ending);
        return;
    }
    // The walk comes first, so notifications it adds stand before the achievement's own.
    InvokeTrigger(TriggerType::SPECIAL, TargetUUID);
    if (const int32_t achievement = AchievementOfSpecial(TargetUUID))
        SetAchievement(achievement, true);
}

void PlayerController::InsertPost(int32_t ID) {
    const PostTableData* row = m_Tables._PostTable ? m_Tables._PostTable->Find(ID) : nullptr;
    if (!row) {
        engine::LogError("Empty NewsfeedData, ID:" + std::to_string(ID));
        return;
    }
    auto post = std::make_shared<PostData>(*row);
    auto& feed = gameData.PostList;
    // A post inserted again moves instead of appearing twice: the old entry goes, and the new one
    // starts unread and unliked.
    if (auto same = std::find_if(feed.begin(), feed.end(), [&](const auto& p) { return p->ID == ID; });
        same != feed.end())
        feed.erase(same);
    if (row->AccountID == PlayerAccountID()) {
        // The player's own post only waits in PlayerPost, with no event and no notification;
        // InsertPlayerPost is what puts a post into the feed and runs its event.
        gameData.PlayerPost.insert(gameData.PlayerPost.begin(), post);
    } else {
        feed.insert(feed.begin(), post);
        // Runs before this post's notification is added, so entries from chained posts come
        // earlier in the list.
        InvokeTrigger(TriggerType::POST, ID);
        gameData.Notifications.push_back(std::make_shared<NotificationData>(
            NotificationType::Post, post->AccountID(), post->ContentID(), post->TagName(), ID));
    }
    isPostDataDirty = true;
}

void PlayerController::InsertPlayerPost(std::shared_ptr<PostData> postData) {
    // Copied first, because postData is null once it has been moved into the feed. The caller must
    // pass a post, not null.
    const int32_t id = postData->ID;
    gameData.PostList.insert(gameData.PostList.begin(), std::move(postData));
    InvokeTrigger(TriggerType::POST, id);
}

void PlayerController::ClearPlayerPostData() {
    gameData.PlayerPost.clear();
}

void PlayerController::InsertMessage(int32_t ID) {
    const MessageTableData* row = m_Tables._MessageTable ? m_Tables._MessageTable->Find(ID) : nullptr;
    if (!row) {
        engine::LogWarning("No conversation " + std::to_string(ID) +
                           " in the Message table; nothing is inserted");
        return;
    }
    const std::string file = row->MessageFileName.value_or(std::string());
    // The script is loaded before anything changes, so a failed load leaves the state as it was.
    // Its own account, not the table row's, selects the conversation to continue.
    const std::optional<MessageJson> script = MessageData::LoadMessageFromJson(file);
    if (!script) {
        engine::LogError("file not exist, Filename:" + file + ", Trigger by:" + std::to_string(ID));
        return;
    }
    std::shared_ptr<MessageData> conversation;
    for (const auto& candidate : gameData.MessageList)
        if (candidate->AccountID == script->GetAccount()) {
            conversation = candidate;
            break;
        }
    if (conversation) {
        // The separator goes only between scripts; an empty history does not start with one.
        if (!conversation->HistoryMessage.empty()) {
            History separator;
            separator.Frame = MessageFrameType::Period;
            separator.ImageName = std::string();
            conversation->HistoryMessage.push_back(std::move(separator));
        }
        conversation->MessageStart(file, true);
        if (const History* last = conversation->GetLastHistory();
            last && last->Frame == MessageFrameType::Normal)
            gameData.Notifications.push_back(std::make_shared<NotificationData>(
                NotificationType::Message, conversation->AccountID, last->MessageContent, last->Tags, 0));
        // Done after the script has run, so this conversation ends on top even if chained ones
        // were moved there meanwhile.
        MakeNewMessageTop(conversation);
        return;
    }
    // The new conversation joins the list before its script runs, so a next script of the same
    // account chained from this one continues it instead of opening a second conversation.
    conversation = std::make_shared<MessageData>();
    gameData.MessageList.push_back(conversation);
    conversation->MessageStart(file, true);
    MakeNewMessageTop(conversation);
}

// Puts target first and keeps the others in order: A, B, C with target C becomes C, A, B. A target
// not yet in the list is added, hence the extra reserved place.
void PlayerController::MakeNewMessageTop(const std::shared_ptr<MessageData>& target) {
    std::vector<std::shared_ptr<MessageData>> list;
    list.reserve(gameData.MessageList.size() + 1);
    list.push_back(target);
    for (const auto& conversation : gameData.MessageList)
        if (conversation != target)
            list.push_back(conversation);
    gameData.MessageList = std::move(list);
}

void PlayerController::InvokeFlag(int32_t ID) {
    // Tests for presence, not value, so a recorded flag does not run its event again even if it is
    // stored as false. GetFlag needs the value to be true.
    if (gameData.Flags.Contains(ID))
        return;
    InvokeTrigger(TriggerType::FLAG, ID);
    // Recorded after its own walk: conditions tested during that walk still see it unset.
    gameData.Flags.Add(ID, true);
}

bool PlayerController::GetFlag(int32_t ID) const {
    const bool* value = gameData.Flags.Find(ID);
    return value && *value;
}

std::string PlayerController::AchievementKey(int32_t id) {
    char key[32];
    // Id 7 gives Achievement007. The longest int takes 11 characters, which with the 11 of the
    // prefix and the terminator fits in 32 bytes.
    std::snprintf(key, sizeof key, "Achievement%03d", int(id));
    return key;
}

void PlayerController::SetAchievement(int32_t id, bool complete) {
    // Must be tested before the store is written: only the change from incomplete to complete
    // notifies. Resetting to false allows a later notification.
    if (complete && !GetAchievement(id))
        gameData.Notifications.push_back(
            std::make_shared<NotificationData>(NotificationType::Achievement, id, 0, std::nullopt, 0));
    m_Preferences.SetInt(AchievementKey(id), complete ? 1 : 0);
}

bool PlayerController::GetAchievement(int32_t id) const {
    return m_Preferences.GetInt(AchievementKey(id)).value_or(0) == 1;
}

std::shared_ptr<PostData> PlayerController::GetPostByID(int32_t postID) const {
    // Matches on the table row, so a feed post whose row is missing is never returned.
    for (const auto& post : gameData.PostList)
        if (const PostTableData* row = post->PostTableDataCache(); row && row->Id == postID)
            return post;
    return nullptr;
}

std::vector<std::shared_ptr<PostData>> PlayerController::GetPostsByAccountID(int32_t AccountID) const {
    std::vector<std::shared_ptr<PostData>> posts;
    // A post without its row reports account 0, so asking for account 0 returns such posts too.
    for (const auto& post : gameData.PostList)
        if (post->AccountID() == AccountID)
            posts.push_back(post);
    return posts;
}

void PlayerController::NextStoryDay() {
    // Cleared before the new day's event, so that a day-over event raised within that walk keeps
    // its mark. Waiting player posts are dropped before it for the same reason.
    gameData.NextDay = false;
    gameData.StroyDay += 1;
    ClearPlayerPostData();
    InvokeSpecial(int32_t(SpecialTrigger::PRIFIX) + gameData.StroyDay);
    Analytics::LogEvent("Date", {{"nthday", std::to_string(gameData.StroyDay)}});
}

void PlayerController::SetAllNotificationRead() {
    for (const auto& entry : gameData.Notifications)
        entry->IsRead = true;
}

bool PlayerController::IsNewsfeedUnread() const {
    // False for an empty feed; posts waiting in PlayerPost do not count.
    return std::any_of(gameData.PostList.begin(), gameData.PostList.end(),
                       [](const auto& p) { return !p->IsRead; });
}

bool PlayerController::IsNotificationUnread() const {
    return std::any_of(gameData.Notifications.begin(), gameData.Notifications.end(),
                       [](const auto& n) { return !n->IsRead; });
}

bool PlayerController::IsMessageUnread() const {
    return std::any_of(gameData.MessageList.begin(), gameData.MessageList.end(),
                       [](const auto& m) { return m->IsMessageUnread(); });
}

std::optional<int32_t> PlayerController::ConversationAccount(int32_t conversationId) const {
    const MessageTableData* row =
        m_Tables._MessageTable ? m_Tables._MessageTable->Find(conversationId) : nullptr;
    if (!row)
        return std::nullopt;
    return row->AccountID;
}

std::optional<std::string> PlayerController::ReadScript(std::string_view filename) const {
    // The engine context is consulted only when no script store was given to the constructor.
    const engine::ResourceStore& store =
        m_Scripts ? *m_Scripts : engine::EngineContext::Current().Resources();
    return store.ReadText("MessageJson/" + std::string(filename), "json");
}

int32_t PlayerController::PlayerAccountID() const {
    return GlobalDefine::Main().PlayerAccountID;
}

std::string PlayerController::PlayerName() const {
    return gameData.PlayerName.value_or(std::string());
}

SystemLanguage PlayerController::Language() const {
    return SystemLanguage(gameData.Language);
}

} // namespace game
