/*
 * Lists the save slots and carries out adding, removing and restoring them. UpdateUI rebuilds the
 * rows from SaveSlots::List, giving each row callbacks that lead back here with its slot number. A
 * tap on remove or read stores that number and calls Ask; the popup's yes callback then acts on
 * the stored number. Adding and removing end in another UpdateUI, while restoring closes the
 * screens and sends the game back to its Init state.
 */
#include "game/ui/screens/settings/UIRecorderList.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"
#include "game/core/GameController.h"
#include "game/core/PlayerController.h"
#include "game/core/SaveSystem.h"
#include "game/tables/TableController.h"
#include "game/text/ImageLoader.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/newsfeed/PostText.h"
#include "game/ui/screens/popup/UITextPopUp.h"

namespace game {

void UIRecorderListComponent::Configure(engine::TemplateProperties& properties) {
    properties.Read("Avatar", Avatar);
    properties.Read("AccountName", AccountName);
    properties.Read("Time", Time);
}

// The index is the slot's number, not the row's place in the list. It is handed back unchanged by
// both callbacks, so it must be one that SaveSlots accepts.
void UIRecorderListComponent::SetRecord(int index, const std::string& playername, int avatarid,
                                        const std::string& timestamp, SlotCallback removeCallback,
                                        SlotCallback readRecordCallback) {
    if (engine::Text* name = AccountName.Get())
        name->SetText(playername);
    if (engine::Image* avatar = Avatar.Get())
        avatar->SetSprite(ImageLoader::GetPlayerAvatar(avatarid));
    if (engine::Text* time = Time.Get())
        time->SetText(timestamp);
    RemoveCallback = std::move(removeCallback);
    ReadRecordCallback = std::move(readRecordCallback);
    m_Index = index;
}

void UIRecorderListComponent::OnClickRemove() {
    // An empty std::function throws when called, so a row that has not been given its record
    // ignores the tap.
    if (RemoveCallback)
        RemoveCallback(m_Index);
}

void UIRecorderListComponent::OnClickRead() {
    if (ReadRecordCallback)
        ReadRecordCallback(m_Index);
}

namespace {
const engine::FieldTable<UIRecorderList> kUIRecorderListFields = {
    {"RecorderTemplate", &UIRecorderList::RecorderTemplate},
    {"Content", &UIRecorderList::Content},
    {"EmptyHint", &UIRecorderList::EmptyHint},
};
} // namespace

void UIRecorderList::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUIRecorderListFields.Bind(properties, *this);
}

// For story day 3 the text ends in " - DAY3".
std::string UIRecorderList::TimeText(DateTime saveTime, std::int32_t stroyDay) {
    return GeneralDateTime(saveTime) + " - DAY" + std::to_string(stroyDay);
}

// The base class shows the screen first and the rows are then built anew, so slots changed since
// the last showing appear.
void UIRecorderList::Show() {
    UIControllerBasic::Show();
    UpdateUI();
}

void UIRecorderList::UpdateUI() {
    // Rows are destroyed through their handles, and a handle whose row is already gone gives null
    // and is skipped. The list is cleared afterwards, so no old handle counts towards the empty
    // hint.
    for (auto& row : RecorderList)
        if (UIRecorderListComponent* component = row.Get())
            component->GetObject().Destroy();
    RecorderList.clear();
    engine::Object* content = Content.Get();
    const UIRecorderListComponent* prototype = RecorderTemplate.Get();
    if (content && prototype) {
        for (const SaveSlots::Slot& slot : SaveSlots::List()) {
            engine::Object& object = engine::Instantiate(prototype->GetObject(), *content);
            object.SetName("Record" + std::to_string(slot.Number));
            object.SetActive(true);
            auto* row = object.GetComponent<UIRecorderListComponent>();
            if (!row)
                continue;
            // A slot without a player name shows an empty one. The callbacks capture this list, so
            // it has to outlive its rows. With slots 7 and 3 listed, a tap on the second row
            // passes 3.
            row->SetRecord(
                slot.Number, slot.PlayerName.value_or(std::string()), slot.PlayerAvatarIndex,
                TimeText(slot.SaveTime, slot.StroyDay), [this](int index) { OnClickRemove(index); },
                [this](int index) { OnClickRead(index); });
            RecorderList.emplace_back(row);
        }
    }
    // Runs even when the content or the template is absent; the list is then empty and the hint
    // shows.
    if (engine::Object* hint = EmptyHint.Get())
        hint->SetActive(RecorderList.empty());
}

// Puts the question to the player and hands the action to the popup. If the player controller or
// the popup is unavailable, nothing is asked and the action does not run.
void UIRecorderList::Ask(int textId, std::function<void()> yes) {
    const PlayerController* story = PlayerController::Active();
    UITextPopUp* popup = Controller().GetController<UITextPopUp>(UITAG::TextPopup);
    if (!story || !popup)
        return;
    popup->Show(story->Tables().GetLocaliztionText(textId), std::move(yes), nullptr, true, false, true);
}

void UIRecorderList::OnClickAddNewRecord() {
    Ask(kAddQuestionTID, [this] { OnConfrimAddNewRecord(); });
}

void UIRecorderList::OnConfrimAddNewRecord() {
    // The controller is fetched again here, because the answer comes later than the question and
    // the active one may have changed in between.
    if (const PlayerController* story = PlayerController::Active())
        SaveSlots::Add(story->gameData);
    UpdateUI();
}

void UIRecorderList::OnClickRemove(int index) {
    // The number is kept in a member so that the confirmation, which takes no argument, knows
    // which slot was meant.
    CurrentRemoveIndex = index;
    Ask(kRemoveQuestionTID, [this] { OnConfrimRemoveRecord(); });
}

void UIRecorderList::OnConfrimRemoveRecord() {
    SaveSlots::Remove(CurrentRemoveIndex);
    // The row goes at once: a row that stayed would look like a removal that failed.
    UpdateUI();
}

void UIRecorderList::OnClickRead(int index) {
    CurrentReadIndex = index;
    Ask(kReadQuestionTID, [this] { OnConfrimReadRecord(); });
}

void UIRecorderList::OnConfrimReadRecord() {
    Close();
    // A failed restore ends here, with this list closed but the other screens and the game state
    // left alone.
    if (!SaveSlots::Restore(CurrentReadIndex))
        return;
    // The screens are cleared before the state changes, so Init starts without those of the
    // previous game. Nothing of this object is used after the clearing.
    Controller().ClearAllUI();
    if (GameController* game = GameController::Instance())
        game->SwitchGameState(GameState::Init);
}

void UIRecorderList::OnPressBackButton() {
    if (UIControllerBasic* settings = Controller().CreateUIController(UITAG::Setting))
        settings->Show();
}

} // namespace game
