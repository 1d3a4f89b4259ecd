/*
 * Runs one conversation as a chat: history lines become bubbles, the answers sit in a panel that
 * slides up, and picking one delivers the reply line by line. ShowTalk is the way in, with Show
 * clearing the old talk before SetTalk builds the new one. Timed work runs as tasks that wait for
 * frames, so CleanTalk and Close stop them and settle flags they leave behind. OnUpdate keeps the
 * read marks, the viewport, the roll-back of a drag and the loading of older lines going.
 * lastMessageIndex plus the bubble count tells how far the chat has got in the history.
 */
#include "game/ui/screens/messaging/UIMessage.h"

#include "engine/scene/Layout.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/core/GlobalDefine.h"
#include "game/settings/ComfortSettings.h"
#include "game/tables/TableController.h"
#include "game/text/EmojiConverter.h"
#include "game/text/ImageLoader.h"
#include "game/ui/framework/DragFallbackReciever.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/messaging/MessagingRules.h"
#include "game/ui/screens/messaging/UIMessageComponent.h"
#include "game/ui/screens/voice/SelfVoicing.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {

void SetAlpha(engine::Image* image, float alpha) {
    if (image) {
        engine::Color color = image->GetColor();
        color.A = alpha;
        image->SetColor(color);
    }
}

// A missing image reads as fully transparent and SetAlpha ignores it, so the panel animation also
// runs without a background.
float Alpha(const engine::Image* image) {
    return image ? image->GetColor().A : 0;
}

} // namespace

namespace {
// Pairs each template property with the member that receives it; Configure binds the whole table
// after the base class has had its turn.
const engine::FieldTable<UIMessage> kUIMessageFields = {
    {"MessageScrollview", &UIMessage::MessageScrollview},
    {"MessageContent", &UIMessage::MessageContent},
    {"OptionLayout", &UIMessage::OptionLayout},
    {"OptionContent", &UIMessage::OptionContent},
    {"AccountName", &UIMessage::AccountName},
    {"TalkLayoutBackground", &UIMessage::TalkLayoutBackground},
    {"TypingText", &UIMessage::TypingText},
    {"OtherMessageTemplate", &UIMessage::OtherMessageTemplate},
    {"PlayerMessageTemplate", &UIMessage::PlayerMessageTemplate},
    {"OptionTemplate", &UIMessage::OptionTemplate},
};
} // namespace

void UIMessage::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUIMessageFields.Bind(properties, *this);
}

// Falls back to the scroll view's own object when no separate viewport is set, so null means that
// there is no scroll view at all.
engine::Object* UIMessage::Viewport() const {
    engine::ScrollRect* scroll = MessageScrollview.Get();
    if (!scroll)
        return nullptr;
    if (engine::Object* viewport = scroll->Viewport.Get())
        return viewport;
    return &scroll->GetObject();
}

float UIMessage::ScrollPosition() const {
    const engine::ScrollRect* scroll = MessageScrollview.Get();
    return scroll ? scroll->VerticalNormalizedPosition() : 0;
}

void UIMessage::SetScrollPosition(float position) {
    if (engine::ScrollRect* scroll = MessageScrollview.Get())
        scroll->SetVerticalNormalizedPosition(position);
}

float UIMessage::ScreenWidth() const {
    return GetObject().Transform().Width();
}

// Puts the viewport's top at the height of its parent and its bottom on the answer panel. With a
// parent 1800 high and the panel at 300, the viewport becomes 1500 high.
void UIMessage::FitViewportToArea() {
    engine::Object* viewport = Viewport();
    const engine::Object* panel = OptionLayout.Get();
    if (!viewport || !panel || !viewport->Parent())
        return;
    engine::RectTransform& rect = viewport->Transform();
    rect.AnchoredPosition.Y = viewport->Parent()->Transform().Height();
    rect.SetSizeWithCurrentAnchors(engine::Axis::Vertical,
                                   rect.AnchoredPosition.Y - panel->Transform().AnchoredPosition.Y);
}

void UIMessage::Show() {
    // A slide stopped half-way would leave the screen off its place with its flag set, and the
    // flag blocks every later slide: a slide-out that was under way ends with the screen back in
    // place; an unfinished slide-in starts again below.
    const bool slideInterrupted = isPlayingAnimation;
    // CleanTalk stops the running tasks, a slide among them, so the flag has to be read before
    // this call and put right after it.
    CleanTalk();
    if (slideInterrupted) {
        isPlayingAnimation = false;
        if (Controller().CheckCurrentUI() == this)
            GetObject().Transform().AnchoredPosition = {0, 0};
    }
    if (engine::ScrollRect* scroll = MessageScrollview.Get())
        if (auto* receiver = scroll->GetObject().GetComponent<DragFallbackReciever>()) {
            receiver->OnDragEndCallback = [this](float length) { OnDragEnd(length); };
            receiver->OnDragMoveCallback = [this](engine::Vec3 delta, bool horizontal) {
                OnDragMove(delta, horizontal);
            };
        }
    FitViewportToArea();
    UIControllerBasic::Show();
}

// Adds bubbles to whatever the list holds, so the old talk must have been cleared by CleanTalk
// before. Only the last kPageSize lines get bubbles; the older ones wait for SetBeforeMessage.
void UIMessage::SetTalk(std::shared_ptr<MessageData> data) {
    if (!data)
        return;
    const TableController* tables = messaging::ActiveTables();
    if (engine::Text* name = AccountName.Get()) {
        name->SetText(tables ? tables->GetAccountText(data->AccountID) : std::string());
        ImageLoader::LoadTextEmoji(name->GetObject());
    }
    messageDataCache = data;
    const int count = static_cast<int>(data->HistoryMessage.size());
    const int first = std::max(0, count - kPageSize);
    for (int i = first; i < count; ++i)
        CreateMessageObject(*data, data->HistoryMessage[static_cast<std::size_t>(i)]);
    // The index of the oldest line that has a bubble; 0 means that nothing older is left to load.
    // Were the page 20 lines, a history of 45 would start at 25.
    lastMessageIndex = first;
    ResizeScrollviewContnet();
    SetOptions(data->GetOptions());
}

void UIMessage::ShowTalk(std::shared_ptr<MessageData> data) {
    if (!data)
        return;
    // The chat already on top with this conversation stays as it is, lines still being typed
    // included; any other case opens it afresh.
    if (Controller().CheckCurrentUI() == this && messageDataCache == data)
        return;
    // Show must come first: its CleanTalk destroys the bubbles and stops all tasks, which would
    // undo the lines and the panel movement that SetTalk starts.
    Show();
    SetTalk(std::move(data));
}

// Appends one bubble made from the player's or the other party's template. The line has to be an
// element of data.HistoryMessage itself, not a copy, because its index is worked out from its
// address.
void UIMessage::CreateMessageObject(const MessageData& data, const History& history) {
    engine::Object* content = MessageContent.Get();
    // A line with account 0 belongs to the conversation's own account.
    const int account = history.AccountID != 0 ? history.AccountID : data.AccountID;
    bool showName = false;
    const UIMessageComponent* prototype = PlayerMessageTemplate.Get();
    if (!history.isPlayer) {
        prototype = OtherMessageTemplate.Get();
        const UIMessageComponent* previous =
            MessageObjectList.empty() ? nullptr : MessageObjectList.back().Get();
        showName = messaging::ShowsName(account, previous ? &previous->AccountID : nullptr,
                                        previous ? previous->FrameType : MessageFrameType::Empty);
    }
    if (!content || !prototype)
        return;
    engine::Object& object = engine::Instantiate(prototype->GetObject(), *content);
    const auto index = &history - data.HistoryMessage.data();
    if (index >= 0 && static_cast<std::size_t>(index) < data.HistoryMessage.size())
        object.SetName("Line" + std::to_string(index));
    object.SetActive(true);
    object.Transform().SetSizeWithCurrentAnchors(engine::Axis::Horizontal, content->Transform().Width());
    UIMessageComponent* bubble = object.GetComponent<UIMessageComponent>();
    bubble->SetText(history.Frame, account, history.ImageName.value_or(std::string()), history, showName);
    MessageObjectList.emplace_back(bubble);
}

// Sizes the content to its bubbles, but never below the viewport's height. Bubbles of 80 and 120
// give 100 + 90 + 130 = 320, and 350 with the extra 30; in a viewport of 900 the content is 900
// high. The layout itself is rebuilt later, in OnUpdate.
void UIMessage::ResizeScrollviewContnet() {
    engine::Object* content = MessageContent.Get();
    const engine::Object* viewport = Viewport();
    if (!content)
        return;
    std::vector<float> heights;
    for (const auto& bubble : MessageObjectList)
        if (const UIMessageComponent* component = bubble.Get())
            heights.push_back(component->Height());
    const float total = messaging::ContentTotal(heights);
    const float viewportHeight = viewport ? viewport->Transform().Height() : 0;
    content->Transform().SetSizeWithCurrentAnchors(engine::Axis::Vertical,
                                                   std::max(total + 30, viewportHeight));
    ContentUpdate = true;
}

void UIMessage::CleanTalk() {
    // The tasks stop before the bubbles go, or a delivery under way would keep adding lines to the
    // cleared chat.
    StopAllTasks();
    for (auto& bubble : MessageObjectList)
        if (UIMessageComponent* component = bubble.Get())
            component->GetObject().Destroy();
    MessageObjectList.clear();
    // A stopped DelayShowTalk never reaches its own last lines, so its flag and the typing
    // indicator are reset here. Left set, the flag would keep OnClickLike blocked.
    InDelayShowTalk = false;
    if (engine::Object* typing = TypingText.Get())
        typing->SetActive(false);
}

void UIMessage::DestroyOptions() {
    for (auto& option : OptionObjectList)
        if (engine::Object* object = option.Get())
            object->Destroy();
    OptionObjectList.clear();
}

// Replaces the answer buttons and moves the panel to fit them; an empty list sends the panel down.
// Without tables the buttons are still made, with empty labels.
void UIMessage::SetOptions(const std::vector<MessageContentData>& datalist) {
    DestroyOptions();
    engine::Object* parent = OptionContent.Get();
    const engine::Object* prototype = OptionTemplate.Get();
    const TableController* tables = messaging::ActiveTables();
    std::vector<std::string> answers;
    if (parent && prototype) {
        for (const MessageContentData& option : datalist) {
            engine::Object& object = engine::Instantiate(*prototype, *parent);
            object.SetName("Option" + std::to_string(OptionObjectList.size()));
            object.SetActive(true);
            if (engine::Text* label = object.GetComponentInChildren<engine::Text>()) {
                label->SetText(tables ? tables->GetLocaliztionText(option.TID) : std::string());
                ImageLoader::LoadTextEmoji(label->GetObject());
                // The label is laid out at once because its size is read on the next lines to size
                // the button around it.
                engine::RebuildLayout(label->GetObject());
                const engine::RectTransform& rect = label->GetObject().Transform();
                object.Transform().SetSizeWithCurrentAnchors(engine::Axis::Horizontal, rect.Width() + 80);
                object.Transform().SetSizeWithCurrentAnchors(engine::Axis::Vertical, rect.Height() + 29.5f);
            }
            // The button keeps its own copy of the answer, so a later tap doesn't depend on
            // datalist still being there.
            if (auto* button = object.GetComponent<engine::Button>())
                button->OnClick = [this, option] { OnSelectOption(option); };
            OptionObjectList.emplace_back(&object);
            answers.push_back(tables ? tables->GetLocaliztionText(option.TID) : std::string());
        }
    }
    voice::SayAnswers(answers);
    if (!OptionObjectList.empty())
        StartTask(OptionMoveProcess(true, GetOptionHeight()));
    else
        StartTask(OptionMoveProcess(false, 0));
}

// Needs the buttons at their final size. Two labels 40 high make buttons of 69.5, and the panel
// becomes 136 + 2 * 99.5 = 335 high.
float UIMessage::GetOptionHeight() const {
    std::vector<float> heights;
    for (const auto& option : OptionObjectList)
        if (const engine::Object* object = option.Get())
            heights.push_back(object->Transform().Height());
    return messaging::OptionPanelHeight(heights);
}

// Returns true for any digit from 1 to 9, even when a slide is running or no answer has that
// place, and false for other keys. Digit3 gives index 2, the third answer.
bool UIMessage::OnKeyDown(engine::Key key) {
    // The number keys pick the answers by their place: 1 the first one.
    const int index = static_cast<int>(key) - static_cast<int>(engine::Key::Digit1);
    if (index < 0 || index > static_cast<int>(engine::Key::Digit9) - static_cast<int>(engine::Key::Digit1))
        return false;
    if (isPlayingAnimation || index >= static_cast<int>(OptionObjectList.size()))
        return true;
    if (engine::Object* option = OptionObjectList[static_cast<std::size_t>(index)].Get())
        if (auto* button = option->GetComponent<engine::Button>())
            button->Press();
    return true;
}

// The choice is recorded in the conversation first, since DelayShowTalk then delivers whatever the
// history holds beyond the lines already shown.
void UIMessage::OnSelectOption(const MessageContentData& data) {
    std::shared_ptr<MessageData> conversation = messageDataCache;
    if (!conversation)
        return;
    conversation->SelectOption(data);
    // The answers go first: at the instant pace the reply is delivered within this call.
    DestroyOptions();
    StartTask(OptionMoveProcess(false, 0));
    StartTask(DelayShowTalk(conversation));
}

// Moves the panel and the viewport's lower edge together, one step per frame: what the panel
// rises, the viewport loses in height. When hiding, the height argument is not used and the panel
// goes from where it stands down to 0.
engine::Task UIMessage::OptionMoveProcess(bool show, float height) {
    engine::Object* panel = OptionLayout.Get();
    engine::Object* viewport = Viewport();
    if (!panel || !viewport)
        co_return;
    const float current = panel->Transform().AnchoredPosition.Y;
    // With reduced motion the answer panel is up (or down) after one frame.
    const int frames = comfort::GetReducedMotion() ? 1 : kPanelFrames;
    float step = current / static_cast<float>(frames);
    if (show) {
        const float sign = height > current ? 1.0f : -1.0f;
        // The step carries the direction, so a panel already open can also shrink: from 335 to 235
        // over 10 frames it would be -10 a frame.
        step = sign * std::abs(height - current) / static_cast<float>(frames);
    }
    for (int i = 0; i < frames; ++i) {
        // Looked up again on every round, because the nodes may have gone while the task waited
        // for the frame.
        panel = OptionLayout.Get();
        viewport = Viewport();
        if (!panel || !viewport)
            co_return;
        engine::RectTransform& view = viewport->Transform();
        engine::Image* background = TalkLayoutBackground.Get();
        if (show) {
            view.SetSizeWithCurrentAnchors(engine::Axis::Vertical, view.Height() - step);
            panel->Transform().AnchoredPosition.Y += step;
            if (Alpha(background) < 1)
                SetAlpha(background, Alpha(background) + 1.0f / static_cast<float>(frames));
        } else {
            view.SetSizeWithCurrentAnchors(engine::Axis::Vertical, view.Height() + step);
            panel->Transform().AnchoredPosition.Y -= step;
            if (Alpha(background) > 0)
                SetAlpha(background, Alpha(background) - 1.0f / static_cast<float>(frames));
        }
        SetScrollPosition(ScrollPosition() / kScrollDivisor);
        co_await engine::EndOfFrame();
    }
    panel = OptionLayout.Get();
    viewport = Viewport();
    if (!panel || !viewport)
        co_return;
    // Sets the exact end values, so rounding in the steps doesn't add up and the viewport's bottom
    // meets the panel again.
    panel->Transform().AnchoredPosition = {0, show ? height : 0};
    engine::RectTransform& view = viewport->Transform();
    view.SetSizeWithCurrentAnchors(engine::Axis::Vertical,
                                   view.AnchoredPosition.Y - panel->Transform().AnchoredPosition.Y);
    SetScrollPosition(0);
    SetAlpha(TalkLayoutBackground.Get(), show ? 1.0f : 0.0f);
    IsOptionOpened = show;
}

// Delivers the history lines that have no bubble yet, with a pause after each and a typing
// indicator before a line of the other party, then brings up the next answers. The conversation is
// passed by value, so the task keeps it alive across its waits.
engine::Task UIMessage::DelayShowTalk(std::shared_ptr<MessageData> data) {
    InDelayShowTalk = true;
    Hurried = false;
    const float scale = comfort::PacingScale(comfort::GetPacing());
    co_await WaitUnlessHurried(0.1f * scale, false);
    std::size_t i = MessageObjectList.size() + static_cast<std::size_t>(lastMessageIndex);
    while (i < data->HistoryMessage.size()) {
        CreateMessageObject(*data, data->HistoryMessage[i]);
        ResizeScrollviewContnet();
        voice::SayLine(*data, data->HistoryMessage[i]);
        const float pause = GetScene() ? GetScene()->RandomRange(0.8f, 1.2f) : 1.0f;
        co_await WaitUnlessHurried(pause * scale, true);
        // A tap during the pause also skips the typing indicator of the next line, and at a scale
        // of 0 it isn't shown at all.
        if (i + 1 < data->HistoryMessage.size() && !data->HistoryMessage[i + 1].isPlayer && scale > 0 &&
            !Hurried) {
            const TableController* tables = messaging::ActiveTables();
            const std::string next =
                tables ? tables->GetLocaliztionText(data->HistoryMessage[i + 1].MessageContent)
                       : std::string();
            if (engine::Object* typing = TypingText.Get()) {
                typing->SetActive(true);
                typing->SetAsLastSibling();
            }
            // The wait follows the length of the coming text: 40 units give 1.5 seconds before
            // scaling.
            co_await WaitUnlessHurried(messaging::TypingDelay(static_cast<int>(ToUtf16(next).size())) * scale,
                                       false);
            if (engine::Object* typing = TypingText.Get())
                typing->SetActive(false);
        }
        // Cleared after each line, so one tap hurries the current line and not the rest of the
        // reply.
        Hurried = false;
        ++i;
    }
    if (scale <= 0) {
        // Nothing waited: the answers come up once the panel has gone down.
        ResizeScrollviewContnet();
        SetScrollPosition(0);
        // Waits one frame more than the panel's longest way down, so that the hiding task started
        // by OnSelectOption is done before SetOptions starts moving the same panel up.
        for (int frame = 0; frame <= kPanelFrames; ++frame)
            co_await engine::EndOfFrame();
    }
    SetOptions(data->GetOptions());
    InDelayShowTalk = false;
}

// Ends when the time is up or a tap sets Hurried. With zero seconds it doesn't wait even one
// frame, which is what makes the instant pace instant. If scrolls is set, the list glides towards
// its end meanwhile.
engine::Task UIMessage::WaitUnlessHurried(float seconds, bool scrolls) {
    while (seconds > 0 && !Hurried) {
        co_await engine::EndOfFrame();
        seconds -= DeltaTime();
        if (scrolls)
            SetScrollPosition(ScrollPosition() / kScrollDivisor);
    }
}

void UIMessage::OnPointerClick(const engine::PointerEvent&) {
    if (InDelayShowTalk)
        Hurried = true;
}

void UIMessage::OnClickLike() {
    // No likes during a delivery: the new line would get its bubble ahead of those still waiting,
    // and DelayShowTalk would show it a second time on reaching it.
    if (!messageDataCache || InDelayShowTalk)
        return;
    History like;
    like.Frame = MessageFrameType::Like;
    like.AccountID = GlobalDefine::Main().PlayerAccountID;
    like.isPlayer = true;
    like.MessageContent = 0;
    like.ImageName = std::string();
    like.Tags = IdList{};
    messageDataCache->HistoryMessage.push_back(like);
    // The stored element is passed, not the local like, because CreateMessageObject finds the
    // line's index from its address.
    CreateMessageObject(*messageDataCache, messageDataCache->HistoryMessage.back());
    ResizeScrollviewContnet();
    StartTask(ScrollToBottom());
}

engine::Task UIMessage::ScrollToBottom() {
    for (int i = 0; i < kPanelFrames; ++i) {
        SetScrollPosition(ScrollPosition() / kScrollDivisor);
        co_await engine::EndOfFrame();
    }
    // Dividing only comes nearer to 0, so the last step sets it.
    SetScrollPosition(0);
}

void UIMessage::PlayUIAnimation(bool isShow) {
    if (isPlayingAnimation)
        return;
    // Set before the task starts, so a second request is turned away until the slide has ended.
    isPlayingAnimation = true;
    StartTask(PlayUIAnimationProcess(isShow));
}

// Slides between 0 and twice the screen's width: a screen 1080 wide comes in from 2160, or leaves
// to there.
engine::Task UIMessage::PlayUIAnimationProcess(bool isShow) {
    engine::RectTransform& rect = GetObject().Transform();
    const float distance = 2 * ScreenWidth();
    if (isShow)
        rect.AnchoredPosition = {distance, 0};
    // With reduced motion the chat is in place (or gone) after one frame.
    const int frames = comfort::GetReducedMotion() ? 1 : kSlideFrames;
    for (int i = 0; i < frames; ++i) {
        rect.AnchoredPosition.X += (isShow ? -distance : distance) / static_cast<float>(frames);
        co_await engine::EndOfFrame();
    }
    rect.AnchoredPosition = {isShow ? 0 : distance, 0};
    // Cleared before EndUIAnimation, so a slide requested from there would not be refused.
    isPlayingAnimation = false;
    EndUIAnimation(isShow);
}

void UIMessage::Close() {
    if (messageDataCache)
        messageDataCache->SetRead();
    StopAllTasks();
    // Stopping the tasks cuts off a running slide, whose flag would then block the closing one;
    // the screen is put where a finished slide-out would leave it.
    if (isPlayingAnimation) {
        GetObject().Transform().AnchoredPosition = {2 * ScreenWidth(), 0};
        isPlayingAnimation = false;
    }
    UIControllerBasic::Close();
}

void UIMessage::OnPressBackButton() {
    // Ignored while the screen slides or rolls back from a drag.
    if (isRollBack || isPlayingAnimation)
        return;
    Close();
}

void UIMessage::OnDragMove(engine::Vec3 delta, bool isHorizontal) {
    if (!isHorizontal)
        return;
    if (engine::ScrollRect* scroll = MessageScrollview.Get())
        scroll->SetEnabled(false);
    engine::RectTransform& rect = GetObject().Transform();
    engine::Vec3 position = rect.LocalPosition();
    position.X += delta.X;
    // The screen follows the finger to the right only; it can't be pulled past its resting place.
    if (position.X <= 0)
        position = {0, position.Y, 0};
    rect.SetLocalPosition(position);
}

void UIMessage::OnDragEnd(float length) {
    // The screen's position is in layout units, so the display's width is measured in them too.
    const float displayWidth = DisplayWidthInLayoutUnits(GetObject());
    // Closes after a drag of 150 or more, or once the screen stands two fifths of the display's
    // width to the right: 432 for a width of 1080. Otherwise OnUpdate rolls it back.
    if (length >= 150 || GetObject().Transform().LocalPosition().X >= std::floor(2 * displayWidth / 5))
        Close();
    else
        isRollBack = true;
    // Pulled to the top with older lines left: the content's height is noted now, and OnUpdate
    // loads the page once the list has sprung back.
    if (lastMessageIndex > 0 && ScrollPosition() >= 1) {
        if (const engine::Object* content = MessageContent.Get())
            beforeExpand = content->Transform().Height();
        isAdjustAfterExpand = true;
    }
}

void UIMessage::SetBeforeMessage() {
    if (!messageDataCache)
        return;
    const int first = std::max(0, lastMessageIndex - kPageSize);
    for (int k = 0; first + k < lastMessageIndex; ++k) {
        CreateMessageObject(*messageDataCache,
                            messageDataCache->HistoryMessage[static_cast<std::size_t>(first + k)]);
        if (UIMessageComponent* bubble = MessageObjectList.back().Get())
            bubble->GetObject().SetSiblingIndex(k);
    }
    lastMessageIndex = first;
    ResizeScrollviewContnet();
}

void UIMessage::OnUpdate(float deltaTime) {
    // The lines on screen count as read while the chat is open, not only when it closes: the game
    // state is saved every frame, so a game quit (or killed) with a chat open keeps the read marks
    // its closing would have set.
    if (messageDataCache)
        messageDataCache->SetReadUpTo(static_cast<std::size_t>(lastMessageIndex) + MessageObjectList.size());
    // The chat area follows the window; the viewport's top follows the area's, its bottom stays
    // on the panel.
    if (engine::Object* viewport = Viewport(); viewport && viewport->Parent()) {
        engine::RectTransform& rect = viewport->Transform();
        // If the area grows from 1800 to 1900, top and height both gain 100 and the bottom stays
        // put.
        const float change = viewport->Parent()->Transform().Height() - rect.AnchoredPosition.Y;
        if (change != 0) {
            rect.AnchoredPosition.Y += change;
            rect.SetSizeWithCurrentAnchors(engine::Axis::Vertical, rect.Height() + change);
        }
    }
    if (isRollBack) {
        engine::RectTransform& rect = GetObject().Transform();
        const engine::Vec3 position = rect.LocalPosition();
        const float distance =
            std::sqrt(position.X * position.X + position.Y * position.Y + position.Z * position.Z);
        const float maxStep = 1000 * deltaTime;
        if (distance <= maxStep || distance == 0) {
            rect.SetLocalPosition({0, 0, 0});
        } else {
            // Shortens the way back by 1000 units a second along a straight line: at 100 units and
            // a frame of 0.02 seconds, keep is 0.8 and 80 remain.
            const float keep = (distance - maxStep) / distance;
            rect.SetLocalPosition({position.X * keep, position.Y * keep, position.Z * keep});
        }
        const engine::Vec3 now = rect.LocalPosition();
        if (std::sqrt(now.X * now.X + now.Y * now.Y + now.Z * now.Z) < 0.001f)
            isRollBack = false;
    }
    if (isAdjustAfterExpand && ScrollPosition() <= 1.07f) {
        SetBeforeMessage();
        // The content grows upwards by the older lines: shifted up by as much, the lines that
        // were shown stay where they were. The spring back that brought the list here must not
        // carry on as a glide, or it would slide them away.
        if (engine::Object* content = MessageContent.Get()) {
            engine::RectTransform& rect = content->Transform();
            const engine::Vec3 position = rect.LocalPosition();
            // The height is already the new one, since SetBeforeMessage resizes the content: grown
            // from 2000 to 2600, it moves by 600.
            rect.SetLocalPosition({position.X, position.Y + rect.Height() - beforeExpand, 0});
        }
        if (engine::ScrollRect* scroll = MessageScrollview.Get())
            scroll->StopMovement();
        isAdjustAfterExpand = false;
    }
    // Comes last, so lines added earlier in this update are laid out in the same one, with a
    // single rebuild however many bubbles were added.
    if (ContentUpdate) {
        if (engine::Object* content = MessageContent.Get())
            engine::RebuildLayout(*content);
        ContentUpdate = false;
    }
}

} // namespace game
