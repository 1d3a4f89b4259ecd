// UIAchievementPopup: the achievement list, opened from the settings and from an achievement's
// banner or notification row. Every achievement of the table is one row (its icon once earned, a
// locked icon before, its name and description, a tint for the state), and the share earned
// shows as a whole percentage. Rows are made once and refilled on every showing, so they follow
// the earned flags and the language. Reads the table registry and the story engine's flags.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Object;
class Text;
} // namespace engine

namespace game {

class AchievementTableData;

class UIAchievementComponent : public engine::Component {
public:
    engine::Handle<engine::Image> Background;
    engine::Sprite DisableIcon;
    engine::Handle<engine::Image> Icon;
    engine::Handle<engine::Text> Name;
    engine::Handle<engine::Text> Description;
    engine::Color CompleteColor = engine::Color::White();
    engine::Color UncompleteColor = engine::Color::White();

    void SetData(const AchievementTableData& data, bool Complete);

    void Configure(engine::TemplateProperties& properties) override;
};

class UIAchievementPopup : public UIControllerBasic {
public:
    engine::Handle<engine::Text> Percent;
    engine::Handle<engine::Object> Content;
    // An inactive row of the screen template, copied once per achievement.
    engine::Handle<UIAchievementComponent> RowTemplate;
    std::vector<engine::Handle<UIAchievementComponent>> ComponentList;

    void Show() override;

    // "{0:0}%" of earned / total x 100 in single precision, halves rounded away from zero; an
    // empty table reads 0%.
    static std::string PercentText(int earned, int total);

    void Configure(engine::TemplateProperties& properties) override;
};

} // namespace game
