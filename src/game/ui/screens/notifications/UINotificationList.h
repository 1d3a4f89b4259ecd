// UINotificationList: the notification list, one row per notification of the game state, the
// newest at the top. Filling it (on every showing and every return to it) marks all notifications
// read; the rows are tinted from the read states as they were before. UINotificationComponent is
// one row: the notification's text with its emoji, a picture for it and the tint. Reads the game
// state and the tables through the story engine; rows come from the row template of the screen,
// taller by the player's text size so that two lines of the larger text still fit.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/GameData.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Object;
class Text;
} // namespace engine

namespace game {

class UINotificationComponent : public engine::Component {
public:
    engine::Color UnreadColor = engine::Color::White();
    engine::Color ReadColor = engine::Color::White();
    engine::Handle<engine::Text> content;
    engine::Handle<engine::Image> background;
    engine::Handle<engine::Image> AccountImage;
    std::shared_ptr<NotificationData> nd;

    void Init(std::shared_ptr<NotificationData> data);
    // Opens what the notification is about, as its banner does.
    void OnClick();

    void Configure(engine::TemplateProperties& properties) override;
};

class UINotificationList : public UIControllerBasic {
public:
    // An inactive row of the screen template, copied for each notification.
    engine::Handle<UINotificationComponent> RowTemplate;
    engine::Handle<engine::Object> NotifScrollLayout;
    std::vector<engine::Handle<UINotificationComponent>> NotificationObjectList;

    void Show() override;
    void UpdatePage() override;
    void Close() override;
    void Init();

    void Configure(engine::TemplateProperties& properties) override;

protected:
    // Fills the list again when the text size changed while it is open.
    void OnUpdate(float deltaTime) override;

private:
    unsigned m_TextSizeGeneration = 0;
};

} // namespace game
