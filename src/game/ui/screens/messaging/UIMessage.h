// UIMessage: the chat screen. One conversation as a column of bubbles under the partner's name,
// and at the bottom a panel of reply options that slides up while the conversation waits for the
// player. A chosen reply goes to the conversation engine; the new lines then arrive one by one,
// each of the other party's announced by a typing indicator. The player can also send a like,
// pull the top of the list down to load 30 older lines, and close the screen with the back key
// or by swiping it to the right. It slides in from the right over the screen that opened it.
// Reads and extends the conversation records of the story engine's game state.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "game/conversation/MessageData.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Object;
class ScrollRect;
class Text;
} // namespace engine

namespace game {

class UIMessageComponent;

class UIMessage : public UIControllerBasic, public engine::PointerClickReceiver {
public:
    // Lines shown when a conversation opens, and loaded per pull at the top.
    static constexpr int kPageSize = 30;
    static constexpr int kSlideFrames = 20;
    static constexpr int kPanelFrames = 15;
    static constexpr float kScrollDivisor = 1.2f;

    engine::Handle<engine::ScrollRect> MessageScrollview;
    engine::Handle<engine::Object> MessageContent;
    engine::Handle<engine::Object> OptionLayout;
    engine::Handle<engine::Object> OptionContent;
    engine::Handle<engine::Text> AccountName;
    engine::Handle<engine::Image> TalkLayoutBackground;
    engine::Handle<engine::Object> TypingText;
    // Inactive objects of the screen template, copied for each bubble and each option.
    engine::Handle<UIMessageComponent> OtherMessageTemplate;
    engine::Handle<UIMessageComponent> PlayerMessageTemplate;
    engine::Handle<engine::Object> OptionTemplate;

    std::vector<engine::Handle<UIMessageComponent>> MessageObjectList;
    std::vector<engine::Handle<engine::Object>> OptionObjectList;
    std::shared_ptr<MessageData> messageDataCache;
    int lastMessageIndex = 0;
    bool InDelayShowTalk = false;
    bool isPlayingAnimation = false;
    bool isRollBack = false;
    bool isAdjustAfterExpand = false;
    float beforeExpand = 0;
    bool ContentUpdate = false;
    bool IsOptionOpened = false;
    bool Hurried = false;

    void Show() override;
    void SetTalk(std::shared_ptr<MessageData> data);
    // Shows the chat with this conversation from outside the conversation list (a banner or a
    // notification row): a chat on top that already shows it is left as it is.
    void ShowTalk(std::shared_ptr<MessageData> data);
    void Close() override;
    void OnPressBackButton() override;
    bool OnKeyDown(engine::Key key) override;
    void PlayUIAnimation(bool isShow) override;
    void SetBeforeMessage();
    void OnClickLike();
    void OnDragMove(engine::Vec3 delta, bool isHorizontal);
    void OnDragEnd(float length);
    // A tap on the chat while a line is on its way hurries it: the pause and the typing before
    // the next line end at once.
    void OnPointerClick(const engine::PointerEvent& event) override;
    float GetOptionHeight() const;

    void Configure(engine::TemplateProperties& properties) override;

protected:
    void OnUpdate(float deltaTime) override;

private:
    void CreateMessageObject(const MessageData& data, const History& history);
    void ResizeScrollviewContnet();
    void CleanTalk();
    void SetOptions(const std::vector<MessageContentData>& datalist);
    void OnSelectOption(const MessageContentData& data);
    engine::Task OptionMoveProcess(bool show, float height);
    engine::Task DelayShowTalk(std::shared_ptr<MessageData> data);
    // Waits this many seconds of frame time (none at all for 0), or until the player hurries.
    engine::Task WaitUnlessHurried(float seconds, bool scrolls);
    engine::Task ScrollToBottom();
    engine::Task PlayUIAnimationProcess(bool isShow);

    engine::Object* Viewport() const;
    float ScrollPosition() const;
    void SetScrollPosition(float position);
    float ScreenWidth() const;
    // Puts the top of the bubble viewport at the top of its area, where the panel's movement
    // measures the viewport's height from.
    void FitViewportToArea();
    void DestroyOptions();
};

} // namespace game
