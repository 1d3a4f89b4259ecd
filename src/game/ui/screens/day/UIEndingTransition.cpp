/*
 * Plays an ending as a queue of scenes. Show looks up the table row, Play queues its available
 * scenes and switches the props, and NextState takes one scene at a time from the front. Clicks
 * advance the texts and scenes, except at the gate, where dragging the card to the reader does.
 * OnUpdate runs the shared WaitingTime down and refits the band behind the texts. Once the queue
 * is empty, NextState closes the screen and opens the credits in restart mode.
 */
#include "game/ui/screens/day/UIEndingTransition.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "engine/widgets/RectMask.h"
#include "game/core/GameController.h"
#include "game/core/PlayerController.h"
#include "game/settings/ComfortSettings.h"
#include "game/tables/TableController.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/day/UICredits.h"
#include "game/ui/screens/popup/UIImagePopup.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace game {
namespace {

// NextState goes through this list to switch off the scenes that are not on show, so a state left
// out of it would keep its scene's visibility unchanged.
constexpr EndingState kAllStates[] = {EndingState::Calender, EndingState::Door, EndingState::Room,
                                      EndingState::Lobby,    EndingState::Gate, EndingState::Train};

} // namespace

// Pairs each prop's name with whether it is shown. Some props exclude each other: cat_box stands
// in when toy_allet is hidden, and laptop when the desserts are. With NPC_JCVisible set,
// opendoor_JC and room_JC appear and desk_object goes.
std::vector<std::pair<std::string, bool>> EndingElementRules(const EndingTableData& row,
                                                             const std::function<bool(int)>& flag) {
    return {
        {"opendoor_catelin", row.NPC_CateVisible},
        {"room_catelin", row.NPC_CateVisible},
        {"opendoor_rainbowkingkong", row.NPC_RainbowVisible},
        {"room_rainbowkingkong", row.NPC_RainbowVisible},
        {"opendoor_newcomer", row.NPC_NewbieVisible},
        {"room_newcomer", row.NPC_NewbieVisible},
        {"opendoor_JC", row.NPC_JCVisible},
        {"room_JC", row.NPC_JCVisible},
        {"giraffe_doll", row.GiraffeVisible},
        {"toy_allet", row.ToyVisible},
        {"cat_box", !row.ToyVisible},
        {"trophy", row.TrophyVisible},
        {"dessert_miniatures", row.DessertVisible},
        {"desk_object", !row.NPC_JCVisible && !row.NPC_CateVisible},
        {"laptop", !row.DessertVisible},
        {"polaroid", flag(70302)},
        {"postcard", flag(70301)},
        {"poster01", flag(70309)},
        {"poster02", flag(70310)},
        {"spring_couplets", flag(70303)},
        {"ticket", row.TicketVisible},
        {"bag", row.BagVisible},
        {"fruitpie", row.TrainDessertVisible},
        {"hot_dog_burger", row.HotdogVisible},
        {"unicorn_hat", row.CapVisible},
    };
}

// The names come from running the rules on an empty row and dropping the results, so a prop added
// to the rules is bound by Configure without a second list.
const std::vector<std::string>& UIEndingTransition::ElementNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, shown] : EndingElementRules(EndingTableData(), [](int) { return false; }))
            out.push_back(name);
        return out;
    }();
    return names;
}

const char* UIEndingTransition::SceneName(EndingState state) {
    switch (state) {
    case EndingState::Calender:
        return "Calender";
    case EndingState::Door:
        return "Door";
    case EndingState::Room:
        return "Room";
    case EndingState::Lobby:
        return "Lobby";
    case EndingState::Gate:
        return "Gate";
    case EndingState::Train:
        return "Train";
    }
    return "?";
}

namespace {
const engine::FieldTable<UIEndingTransition> kUIEndingTransitionFields = {
    {"CalenderScene", &UIEndingTransition::CalenderScene},
    {"DoorScene", &UIEndingTransition::DoorScene},
    {"RoomScene", &UIEndingTransition::RoomScene},
    {"LobbyScene", &UIEndingTransition::LobbyScene},
    {"GateScene", &UIEndingTransition::GateScene},
    {"TrainScene", &UIEndingTransition::TrainScene},
    {"Texts", &UIEndingTransition::TextGroup},
    {"NextLabel", &UIEndingTransition::NextLabel},
    {"TextArrow", &UIEndingTransition::TextArrow},
    {"TextShade", &UIEndingTransition::TextShade},
    {"NextLabelAnimator", &UIEndingTransition::NextLabelAnimator},
    {"CalenderAnimator", &UIEndingTransition::CalenderAnimator},
    {"DoorAnimator", &UIEndingTransition::DoorAnimator},
    {"Card", &UIEndingTransition::Card},
    {"Card_Hand", &UIEndingTransition::Card_Hand},
    {"arrow_hint", &UIEndingTransition::arrow_hint},
};
} // namespace

void UIEndingTransition::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUIEndingTransitionFields.Bind(properties, *this);
    // The names from the rules double as template property names. The entries made here are the
    // ones Play looks up later.
    for (const std::string& name : ElementNames())
        properties.Field(name, Elements[name]);
}

// Collects the labels in child order, which decides where texts go: PushText puts text i into
// label i. Children without a Text component are skipped.
void UIEndingTransition::Awake() {
    Texts.clear();
    if (engine::Object* group = TextGroup.Get())
        for (std::size_t i = 0; i < group->ChildCount(); ++i)
            if (engine::Text* text = group->Child(i)->GetComponent<engine::Text>())
                Texts.push_back(text);
}

engine::Object* UIEndingTransition::Scene(EndingState state) const {
    switch (state) {
    case EndingState::Calender:
        return CalenderScene.Get();
    case EndingState::Door:
        return DoorScene.Get();
    case EndingState::Room:
        return RoomScene.Get();
    case EndingState::Lobby:
        return LobbyScene.Get();
    case EndingState::Gate:
        return GateScene.Get();
    case EndingState::Train:
        return TrainScene.Get();
    }
    return nullptr;
}

void UIEndingTransition::PlayTrigger(const engine::Handle<engine::Animator>& animator) {
    if (engine::Animator* a = animator.Get()) {
        // With reduced motion the calendar fades instead of folding and the next label does not
        // pop; the pictures are the same.
        if (a->HasParameter("ReducedMotion"))
            a->SetBool("ReducedMotion", comfort::GetReducedMotion());
        a->SetTrigger("Play");
    }
}

// A missing table or row is logged and the screen stays closed.
void UIEndingTransition::Show(int id) {
    const TableController* tables = GameController::Tables();
    const EndingTableData* row = tables && tables->_EndingTable ? tables->_EndingTable->Find(id) : nullptr;
    if (row == nullptr) {
        engine::LogWarning("UIEndingTransition: no ending row " + std::to_string(id));
        return;
    }
    Play(*row);
}

void UIEndingTransition::Play(const EndingTableData& row) {
    UIControllerBasic::Show();
    // Kept for the whole ending, because NextState takes each scene's texts from it long after
    // this call.
    CacheData = row;
    // The order here is the order of play, whatever the row contains. With just the calendar and
    // the train available, the queue becomes Calender, Train.
    const std::pair<bool, EndingState> scenes[] = {
        {row.CalenderAvailable, EndingState::Calender}, {row.DoorAvailable, EndingState::Door},
        {row.RoomAvailable, EndingState::Room},         {row.LobbyAvailable, EndingState::Lobby},
        {row.GateAvailable, EndingState::Gate},         {row.TrainAvailable, EndingState::Train}};
    for (const auto& [available, state] : scenes)
        if (available)
            EndingStates.push_back(state);
    const PlayerController* story = PlayerController::Active();
    // Without an active story the flags count as not set, so the props that depend on them are
    // hidden.
    const auto flag = [story](int flagId) { return story && story->GetFlag(flagId); };
    for (const auto& [name, shown] : EndingElementRules(row, flag))
        if (auto found = Elements.find(name); found != Elements.end())
            if (engine::Object* element = found->second.Get())
                element->SetActive(shown);
    // Comes last, since it needs the filled queue. A row with no available scene goes straight on
    // to the credits.
    NextState();
}

// Moves to the scene at the front of the queue, resetting the texts and that scene's first-click
// flag, or ends the whole sequence when nothing is left.
void UIEndingTransition::NextState() {
    if (EndingStates.empty()) {
        Close();
        // Restart mode makes the credits ask about starting over when they are closed.
        if (auto* credits = Controller().GetController<UICredits>(UITAG::Credits))
            credits->Show(true);
        return;
    }
    CleanText();
    // Copied before the erase below, which removes the front element.
    const EndingState next = EndingStates.front();
    switch (next) {
    case EndingState::Calender:
        Strings = CacheData.CalenderText;
        textIndex = 0;
        IsNextDay = false;
        break;
    case EndingState::Door:
        Strings.clear();
        textIndex = 0;
        IsOpenDoor = false;
        break;
    case EndingState::Room:
        Strings = CacheData.RoomText;
        textIndex = 0;
        break;
    case EndingState::Lobby:
        Strings = CacheData.LobbyText;
        textIndex = 0;
        break;
    case EndingState::Train:
        Strings = CacheData.TrainText;
        textIndex = 0;
        break;
    case EndingState::Gate:
        break; // the gate keeps what the previous scene left
    }
    for (const EndingState state : kAllStates)
        if (engine::Object* scene = Scene(state))
            scene->SetActive(state == next);
    CurrentState = next;
    EndingStates.erase(EndingStates.begin());
}

// Advances the current scene by one step. In a room with two texts, the first two clicks show them
// and the third moves on. Clicks that come before WaitingTime has run out are ignored, apart from
// the first one on the calendar or the door.
void UIEndingTransition::OnClick() {
    const bool textsRemain = textIndex < std::int32_t(Strings.size());
    switch (CurrentState) {
    case EndingState::Calender:
        // The first click turns the calendar and starts the delay. Later clicks fall through to
        // the text handling shared with the room, the lobby and the train.
        if (!IsNextDay) {
            PlayTrigger(CalenderAnimator);
            WaitingTime = kCalenderDelay;
            IsNextDay = true;
            PlayTrigger(NextLabelAnimator);
            return;
        }
        [[fallthrough]];
    case EndingState::Room:
    case EndingState::Lobby:
    case EndingState::Train:
        if (textsRemain && WaitingTime <= 0) {
            PushText();
            WaitingTime = kTextDelay;
            PlayTrigger(NextLabelAnimator);
        } else if (WaitingTime <= 0) {
            NextState();
            PlayTrigger(NextLabelAnimator);
        }
        return;
    case EndingState::Door:
        // The door has no texts: one click opens it and another, after kDoorDelay, leaves it.
        if (!IsOpenDoor) {
            PlayTrigger(DoorAnimator);
            WaitingTime = kDoorDelay;
            IsOpenDoor = true;
            PlayTrigger(NextLabelAnimator);
        } else if (WaitingTime <= 0) {
            NextState();
            PlayTrigger(NextLabelAnimator);
        }
        return;
    case EndingState::Gate:
        return; // the card drag ends the gate
    }
}

// Zero alpha both hides a label and makes FitTextBand leave it out. It is also the value from
// which TextUp fades the next text in.
void UIEndingTransition::CleanText() {
    for (engine::Text* text : Texts)
        text->SetColor(engine::Color(1, 1, 1, 0));
}

// Shows the next text of the scene in the label with the same index and starts its rise.
void UIEndingTransition::PushText() {
    if (textIndex < 0 || textIndex >= std::int32_t(Strings.size()))
        return;
    // More texts than labels: the extra texts are counted as shown but have no label.
    if (textIndex < std::int32_t(Texts.size())) {
        engine::Text* text = Texts[std::size_t(textIndex)];
        const TableController* tables = GameController::Tables();
        text->SetText(tables ? tables->GetLocaliztionText(Strings[std::size_t(textIndex)]) : std::string());
        // As tall as its lines; it starts with its top at the top of the text group (hidden
        // below the band) and rises by its own height.
        engine::RectTransform& rect = text->Transform();
        const engine::Object* group = TextGroup.Get();
        const float groupHeight = group ? group->Transform().Height() : rect.Height();
        // The size must be set before TextUp starts, which takes the label's height as the
        // distance to rise. With a group 300 high and a label 60 high, the label starts at y =
        // 120.
        rect.SizeDelta.Y = text->PreferredHeight() + kTextGap;
        rect.AnchoredPosition = {0, groupHeight / 2 - rect.SizeDelta.Y / 2};
        StartTask(TextUp(text));
    } else {
        engine::LogWarning("UIEndingTransition: more texts than labels in ending " +
                           std::to_string(CacheData.Id));
    }
    // Counted even without a label, otherwise OnClick would find texts remaining forever and the
    // scene could not end.
    ++textIndex;
}

// Moves all labels up by the new label's height, making room for it at the bottom, while the new
// one fades in. It runs as a task over kTextUpSteps steps, 0.03 seconds apart.
engine::Task UIEndingTransition::TextUp(engine::Text* text) {
    // With reduced motion the texts are in their new places at once and the new one only fades in.
    const bool still = comfort::GetReducedMotion();
    const float rise = text->Transform().Height();
    const float step = still ? 0 : rise / float(kTextUpSteps);
    if (still)
        for (engine::Text* label : Texts)
            label->Transform().AnchoredPosition.Y += rise;
    float alpha = text->GetColor().A;
    for (int i = 0; i < kTextUpSteps; ++i) {
        // Labels not yet used are moved as well, which does no harm because PushText positions
        // each one before showing it.
        if (!still)
            for (engine::Text* label : Texts) {
                engine::RectTransform& rect = label->Transform();
                rect.AnchoredPosition.Y += step;
            }
        // At 0.04 a step, a label that starts at alpha 0 needs 25 steps to become opaque.
        alpha += 0.04f;
        engine::Color color = text->GetColor();
        color.A = alpha;
        text->SetColor(color);
        co_await engine::Seconds(0.03f);
    }
}

// Runs on each update while the gate is on show. The first touch carries the card wherever it
// lands, and lifting the finger puts the card back at rest and brings the hints back.
void UIEndingTransition::UpdateGate() {
    engine::Object* card = Card.Get();
    engine::Scene* scene = GetScene();
    const std::size_t touches = scene ? scene->GetInput().TouchCount() : 0;
    if (card) {
        if (touches == 0) {
            card->Transform().SetLocalPosition({kCardRestX, kCardRestY, 0});
        } else {
            // A touch count above zero implies that scene is not null, so it needs no further
            // check here.
            const engine::Vec2 at = scene->GetInput().Touches().front().Position;
            SetWorldPosition(*card, {at.X, at.Y, 0});
            // The touch sets a world position, but the reader's place is given in the card's local
            // space, so the position is read back as local. An offset of 30 and 40 from the reader
            // is a distance of 50.
            const engine::Vec3 local = card->Transform().LocalPosition();
            const float distance = std::hypot(local.X - kReaderX, local.Y - kReaderY);
            std::ostringstream line;
            line << "UIEndingTransition: card at (" << local.X << ", " << local.Y << "), " << distance
                 << " from the reader";
            engine::LogInfo(line.str());
            if (distance < kReaderRadius)
                NextState();
        }
    }
    for (const engine::Handle<engine::Object>* hint : {&Card_Hand, &arrow_hint})
        if (engine::Object* object = hint->Get())
            object->SetActive(touches == 0);
}

// Sizes the band behind the texts, and the mask around them, to reach the top of the highest
// visible text. Measuring is done in screen pixels, and the result is divided by the scale to get
// the units that the transforms take.
void UIEndingTransition::FitTextBand() {
    engine::Object* shade = TextShade.Get();
    if (!shade)
        return;
    // The mask the texts rise in, when the template has one, follows the band.
    const engine::Object* group = TextGroup.Get();
    engine::Object* clip = group ? group->Parent() : nullptr;
    // A parent without a RectMask is some other container and must keep its size.
    if (clip && !clip->GetComponent<engine::RectMask>())
        clip = nullptr;
    const float bottom = shade->Transform().ScreenRect().Y;
    // The lower limit keeps the division by scale further down from dividing by zero.
    const float scale = std::max(1e-3f, shade->Transform().WorldMatrix().D);
    // The texts shown (faded in, or fading in) and the newest one, in screen pixels (Y up).
    float needed = 0, newest = 0;
    for (std::int32_t i = 0; i < std::int32_t(Texts.size()); ++i) {
        const engine::Text* text = Texts[std::size_t(i)];
        if (text->GetColor().A <= 0.001f || i >= textIndex)
            continue;
        const engine::Rect box = text->Transform().ScreenRect();
        // Measured from the band's bottom edge: with the bottom at 100, a text at Y = 150 that is
        // 60 high needs 110.
        needed = std::max(needed, box.Y + box.Height - bottom);
        if (i == textIndex - 1)
            newest = box.Height;
    }
    float height = needed > 0 ? needed + kBandPadding * scale : 0;
    // Never up to the props of the scene on show, but always room for the newest text.
    if (height > 0)
        if (const engine::Object* scene = Scene(CurrentState)) {
            float room = height;
            for (std::size_t i = 0; i < scene->ChildCount(); ++i) {
                const engine::Object* prop = scene->Child(i);
                // Hidden props and the one named "Picture" do not limit the band.
                if (!prop->ActiveSelf() || prop->Name() == "Picture")
                    continue;
                const float propBottom = prop->Transform().ScreenRect().Y;
                if (propBottom > bottom)
                    room = std::min(room, propBottom - bottom - kBandPadding * scale);
            }
            // Take a bottom of 100, needed 110, padding of 10 pixels, newest 60 and a prop
            // starting at 200. The wish is 120, the room is 90 and the minimum is 70, so the
            // height becomes 90. If the room fell below 70, the minimum would win and the band
            // would overlap the prop.
            height = std::max(std::min(height, room), newest + kBandPadding * scale);
        }
    const bool shown = CurrentState != EndingState::Gate && height > 0;
    shade->SetActive(shown);
    // Zero when the band is hidden, so the mask closes together with it.
    const float units = shown ? height / scale : 0;
    shade->Transform().SetSizeWithCurrentAnchors(engine::Axis::Vertical, units);
    if (clip)
        clip->Transform().SetSizeWithCurrentAnchors(engine::Axis::Vertical, units);
}

// Counts down the delay and brings the view in line with the state. UpdateGate comes before the
// label, band and arrow because it may call NextState, and they should already match the new
// scene.
void UIEndingTransition::OnUpdate(float deltaTime) {
    // Repeated on each update, so the screen returns to the last place even if a sibling was added
    // after it.
    GetObject().SetAsLastSibling();
    WaitingTime -= deltaTime;
    if (CurrentState == EndingState::Gate)
        UpdateGate();
    // A scene without texts, such as the door, counts as fully shown, so its next label is visible
    // from the start. While texts remain, the arrow shows instead.
    const bool allShown = Strings.empty() || textIndex == std::int32_t(Strings.size());
    if (engine::Object* label = NextLabel.Get())
        label->SetActive(CurrentState != EndingState::Gate && allShown);
    FitTextBand();
    if (engine::Object* arrow = TextArrow.Get())
        arrow->SetActive(!Strings.empty() && textIndex < std::int32_t(Strings.size()));
}

} // namespace game
