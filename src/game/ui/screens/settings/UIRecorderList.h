// UIRecorderList: the save slot list, opened from the settings. Each slot that decodes is one
// row, the newest number at the top, with the player's name and avatar and the slot's save time
// and story day. The player can store the current game as a new slot, remove a slot, or restore
// one, which restarts the game into it; every action asks first. A removed row leaves the list
// at once. Reads and writes the slots through the save system; restarts through the start-up
// state machine.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/base/DateTime.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Object;
class Text;
} // namespace engine

namespace game {

class UIRecorderListComponent : public engine::Component {
public:
    using SlotCallback = std::function<void(int index)>;

    engine::Handle<engine::Image> Avatar;
    engine::Handle<engine::Text> AccountName;
    engine::Handle<engine::Text> Time;

    void SetRecord(int index, const std::string& playername, int avatarid, const std::string& timestamp,
                   SlotCallback removeCallback, SlotCallback readRecordCallback);
    void OnClickRemove();
    void OnClickRead();
    int Index() const { return m_Index; }

    void Configure(engine::TemplateProperties& properties) override;

private:
    SlotCallback RemoveCallback;
    SlotCallback ReadRecordCallback;
    int m_Index = 0;
};

class UIRecorderList : public UIControllerBasic {
public:
    static constexpr int kAddQuestionTID = 10004;
    static constexpr int kReadQuestionTID = 10005;
    static constexpr int kRemoveQuestionTID = 10006;

    // An inactive row of the screen template, copied once per slot.
    engine::Handle<UIRecorderListComponent> RecorderTemplate;
    engine::Handle<engine::Object> Content;
    // Shown while the list has no rows.
    engine::Handle<engine::Object> EmptyHint;

    void Show() override;
    void OnPressBackButton() override;
    void OnClickAddNewRecord();
    void OnConfrimAddNewRecord();
    void OnClickRemove(int index);
    void OnConfrimRemoveRecord();
    void OnClickRead(int index);
    void OnConfrimReadRecord();

    // The row's time text: the save time in the locale's short date and long time, then
    // " - DAY" and the story day.
    static std::string TimeText(DateTime saveTime, std::int32_t stroyDay);
    const std::vector<engine::Handle<UIRecorderListComponent>>& Rows() const { return RecorderList; }

    void Configure(engine::TemplateProperties& properties) override;

private:
    void UpdateUI();
    void Ask(int textId, std::function<void()> yes);

    std::vector<engine::Handle<UIRecorderListComponent>> RecorderList;
    int CurrentRemoveIndex = 0;
    int CurrentReadIndex = 0;
};

} // namespace game
