// UIStoryLog: the story so far today, opened from the settings: one row per event of the story
// log (a chat line under its speaker's name, the player's answer, a post read, a post published),
// oldest first and scrolled to the newest, in the game's language; a hint while the day has had
// nothing yet. Rows are made afresh on every showing from the log the home screen keeps and the
// live game state.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/StoryLog.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Object;
class ScrollRect;
class Text;
} // namespace engine

namespace game {

class TableController;

class UIStoryLogRow : public engine::Component {
public:
    engine::Handle<engine::Image> Background;
    engine::Handle<engine::Text> Speaker;
    engine::Handle<engine::Text> Body;
    engine::Color LineColor = engine::Color::White();
    engine::Color ChoiceColor = engine::Color::White();
    engine::Color PostColor = engine::Color::White();

    void SetItem(const StoryLogItem& item, const TableController& tables);

    void Configure(engine::TemplateProperties& properties) override;
};

class UIStoryLog : public UIControllerBasic {
public:
    static constexpr int kDayTID = 10621;    // "Day {0} so far"
    static constexpr int kChoiceTID = 10623; // "You, to {0}"
    static constexpr int kPostTID = 10624;   // "Post by {0}"
    static constexpr int kOwnPostTID = 10625;

    engine::Handle<engine::Text> DayLabel;
    engine::Handle<engine::Object> EmptyHint;
    engine::Handle<engine::ScrollRect> ScrollView;
    engine::Handle<engine::Object> Content;
    // An inactive row of the screen template, copied once per event.
    engine::Handle<UIStoryLogRow> RowTemplate;
    std::vector<engine::Handle<UIStoryLogRow>> Rows;

    void Show() override;

    // The heading and the body of one event's row.
    static std::string SpeakerText(const StoryLogItem& item, const TableController& tables);
    static std::string BodyText(const StoryLogItem& item, const TableController& tables);

    void Configure(engine::TemplateProperties& properties) override;
};

} // namespace game
