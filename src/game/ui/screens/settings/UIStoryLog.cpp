/*
 * Shows today's story events as a list, one row for each item of the stored log. Show discards the
 * old rows, loads the log from the player's preferences and accepts it only if its day matches the
 * current story day. It then copies the row template per item, and SetItem asks SpeakerText and
 * BodyText for the two labels. Both text methods are built from the item and the tables alone, so
 * they need no open screen. Finally the list is shown and scrolled.
 */
#include "game/ui/screens/settings/UIStoryLog.h"

#include "engine/scene/Layout.h"
#include "engine/scene/Object.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"
#include "game/core/GlobalDefine.h"
#include "game/core/PlayerController.h"
#include "game/tables/TableController.h"
#include "game/text/ImageLoader.h"
#include "game/ui/screens/messaging/MessagingRules.h"

namespace game {

void UIStoryLogRow::Configure(engine::TemplateProperties& properties) {
    properties.Read("Background", Background);
    properties.Read("Speaker", Speaker);
    properties.Read("Body", Body);
    properties.Read("LineColor", LineColor);
    properties.Read("ChoiceColor", ChoiceColor);
    properties.Read("PostColor", PostColor);
}

void UIStoryLogRow::SetItem(const StoryLogItem& item, const TableController& tables) {
    if (engine::Image* background = Background.Get()) {
        // Both kinds of post share one tint, choices have their own, and the remaining kind falls
        // through to the line colour.
        const bool post = item.Kind == StoryLogKind::Post || item.Kind == StoryLogKind::OwnPost;
        background->SetColor(item.Kind == StoryLogKind::Choice ? ChoiceColor : post ? PostColor : LineColor);
    }
    if (engine::Text* speaker = Speaker.Get()) {
        speaker->SetText(UIStoryLog::SpeakerText(item, tables));
        // Follows SetText so that the emoji pass works on the new text; the body below keeps the
        // same order.
        ImageLoader::LoadTextEmoji(speaker->GetObject());
    }
    if (engine::Text* body = Body.Get()) {
        body->SetText(UIStoryLog::BodyText(item, tables));
        ImageLoader::LoadTextEmoji(body->GetObject());
    }
}

void UIStoryLog::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    properties.Field("DayLabel", DayLabel);
    properties.Field("EmptyHint", EmptyHint);
    properties.Field("ScrollView", ScrollView);
    properties.Field("Content", Content);
    properties.Field("RowTemplate", RowTemplate);
}

// The kind decides the wording. Choices and other people's posts put an account name into a
// localized pattern, a line shows the bare name, and the player's own post has a fixed text.
std::string UIStoryLog::SpeakerText(const StoryLogItem& item, const TableController& tables) {
    switch (item.Kind) {
    case StoryLogKind::Line:
        return item.Line ? tables.GetAccountText(item.Line->AccountID) : std::string();
    case StoryLogKind::Choice:
        return FormatComposite(tables.GetLocaliztionText(kChoiceTID),
                               {tables.GetAccountText(item.Conversation)});
    case StoryLogKind::Post:
        // A post item without its post still gets the pattern, with an empty name in it.
        return FormatComposite(tables.GetLocaliztionText(kPostTID),
                               {item.Post ? tables.GetAccountText(item.Post->AccountID()) : std::string()});
    case StoryLogKind::OwnPost:
        return tables.GetLocaliztionText(kOwnPostTID);
    }
    // Reached for a kind outside the cases above, and gives an empty label.
    return {};
}

// Chooses by what the item carries, not by its kind: a line comes first, then a post, and an item
// with neither has an empty body.
std::string UIStoryLog::BodyText(const StoryLogItem& item, const TableController& tables) {
    if (item.Line)
        return messaging::PreviewText(tables, *item.Line);
    if (item.Post) {
        std::string text = messaging::TaggedText(tables, item.Post->ContentID(), item.Post->TagName());
        // A post that is only a picture says so.
        if (text.empty() || item.Post->ContentID() == 0)
            return tables.GetLocaliztionText(messaging::kPictureTextID);
        return text;
    }
    return {};
}

void UIStoryLog::Show() {
    const PlayerController* story = PlayerController::Active();
    engine::Object* content = Content.Get();
    const UIStoryLogRow* prototype = RowTemplate.Get();
    for (const engine::Handle<UIStoryLogRow>& row : Rows)
        if (UIStoryLogRow* r = row.Get()) {
            // The old row is hidden before it is destroyed, so it is out of sight and out of the
            // active rows whenever the destruction takes effect.
            r->GetObject().SetActive(false);
            r->GetObject().Destroy();
        }
    Rows.clear();
    std::size_t shown = 0;
    if (story) {
        const StoryLog log = StoryLog::Load(story->Preferences());
        // A log left from another day is treated as empty, so yesterday's events do not appear
        // under today's label and the hint shows instead. If the log says day 4 and the game is on
        // day 5, no rows are made.
        const bool today = log.Day() == story->gameData.StroyDay;
        const std::vector<StoryLogItem> items =
            today ? log.Items(story->gameData) : std::vector<StoryLogItem>{};
        if (engine::Text* day = DayLabel.Get())
            day->SetText(FormatComposite(story->Tables().GetLocaliztionText(kDayTID),
                                         {std::to_string(story->gameData.StroyDay)}));
        if (content && prototype) {
            for (const StoryLogItem& item : items) {
                engine::Object& object = engine::Instantiate(prototype->GetObject(), *content);
                object.SetName("Event" + std::to_string(shown));
                object.SetActive(true);
                if (UIStoryLogRow* row = object.GetComponent<UIStoryLogRow>()) {
                    row->SetItem(item, story->Tables());
                    Rows.emplace_back(row);
                }
                // Counts copied objects, and also numbers their names from "Event0". It stays 0
                // without a player controller, content or template, which turns the hint on below.
                ++shown;
            }
        }
    }
    if (engine::Object* hint = EmptyHint.Get())
        hint->SetActive(shown == 0);
    UIControllerBasic::Show();
    // The newest event is the one a player coming back looks for.
    if (engine::ScrollRect* scroll = ScrollView.Get()) {
        // The layout is rebuilt first because the scroll position is a share of the content's
        // height, and the rows just added have to be part of that height.
        engine::RebuildLayout(scroll->GetObject());
        scroll->SetVerticalNormalizedPosition(0);
    }
}

} // namespace game
