// The story engine: owns the live game state and changes it in answer to events. An event
// (kind, id) walks the trigger table's matching rows in file order, depth first, inserting
// posts and conversations, raising flags and running special events (day over, achievements,
// endings). Depends on the table registry for rows and texts, the preference store for
// achievements and the analytics logger; screens reach endings through one handler.
#pragma once

#include "game/conversation/ConversationHost.h"
#include "game/core/GameData.h"
#include "game/tables/TextContext.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class PreferenceStore;
class ResourceStore;
} // namespace engine

namespace game {

class TableController;
class TriggerTableData;

class PlayerController final : public ConversationHost, public TextContext {
public:
    // Nested event walks deeper than this stop with an error line (content that loops).
    static constexpr int MaxEventDepth = 1000;
    // Raised when an ending starts, so a finished story stays finished in its save. No trigger
    // row reads it: the story's own flags are allocated from 71001 up.
    static constexpr int32_t StoryFinishedFlag = 79900;

    // The engine over these tables and this preference store (both must outlive it). It
    // becomes the active engine: conversations report to it and the tables read the player's
    // name and language from its game state. Scripts come from scripts, or the main store.
    PlayerController(TableController& tables, engine::PreferenceStore& preferences,
                     const engine::ResourceStore* scripts = nullptr);
    ~PlayerController() override;
    PlayerController(const PlayerController&) = delete;
    PlayerController& operator=(const PlayerController&) = delete;

    // The engine created last and still alive, or null.
    static PlayerController* Active();

    GameData gameData;
    bool isPostDataDirty = false;

    // Where InvokeSpecial shows an ending (ids 60101 to 60199 give ending id - 60100). The
    // screens connect the ending transition here; unset, an ending shows nothing.
    using EndingHandler = std::function<void(int endingId)>;
    void SetEndingHandler(EndingHandler handler) { m_EndingHandler = std::move(handler); }

    // A fresh game state, then special event 60001.
    void Init();
    void InvokeTrigger(TriggerType TriggerType, int32_t triggerID) override;
    void InvokeSpecial(int32_t TargetUUID);
    void InsertPost(int32_t ID);
    void InsertPlayerPost(std::shared_ptr<PostData> postData);
    void ClearPlayerPostData();
    void InsertMessage(int32_t ID);
    bool GetFlag(int32_t ID) const;
    void SetAchievement(int32_t id, bool complete);
    bool GetAchievement(int32_t id) const;
    std::shared_ptr<PostData> GetPostByID(int32_t postID) const;
    std::vector<std::shared_ptr<PostData>> GetPostsByAccountID(int32_t AccountID) const;

    void NextStoryDay();
    void SetAllNotificationRead();
    bool IsNewsfeedUnread() const;
    bool IsNotificationUnread() const;
    bool IsMessageUnread() const;
    // An ending has started in this play-through.
    bool IsStoryFinished() const { return GetFlag(StoryFinishedFlag); }
    bool GetMusic() const { return gameData.Music; }
    void SetMusic(bool isOn) { gameData.Music = isOn; }
    bool GetSoundEffect() const { return gameData.SoundEffect; }
    void SetSoundEffect(bool isOn) { gameData.SoundEffect = isOn; }

    // The preference key of an achievement: "Achievement" + id in at least three digits.
    static std::string AchievementKey(int32_t id);
    // The achievement completed by a special event, or 0 when the event completes none.
    static int32_t AchievementOfSpecial(int32_t specialId);

    const TableController& Tables() const { return m_Tables; }
    engine::PreferenceStore& Preferences() const { return m_Preferences; }

    // ConversationHost
    std::optional<int32_t> ConversationAccount(int32_t conversationId) const override;
    std::optional<std::string> ReadScript(std::string_view filename) const override;
    int32_t PlayerAccountID() const override;
    // TextContext
    std::string PlayerName() const override;
    SystemLanguage Language() const override;

private:
    using RowList = std::vector<const TriggerTableData*>;
    struct TriggerIndex {
        std::shared_ptr<const void> Table; // keeps the indexed rows alive
        std::unordered_map<uint64_t, RowList> Rows;
    };

    void InvokeFlag(int32_t ID);
    void MakeNewMessageTop(const std::shared_ptr<MessageData>& target);
    const TriggerIndex& Index();
    std::string DescribeChain() const;

    TableController& m_Tables;
    engine::PreferenceStore& m_Preferences;
    const engine::ResourceStore* m_Scripts;
    EndingHandler m_EndingHandler;
    std::shared_ptr<const TriggerIndex> m_Index;
    // The events being walked, outermost first, for the depth guard's message.
    std::vector<std::pair<TriggerType, int32_t>> m_Chain;
    PlayerController* m_PreviousActive = nullptr;
    ConversationHost* m_PreviousHost = nullptr;
    const TextContext* m_PreviousContext = nullptr;
};

} // namespace game
