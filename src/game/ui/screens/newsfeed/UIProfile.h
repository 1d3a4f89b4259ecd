// UIProfile: one account's profile (avatar, name, profile text, post and follower counts) and
// a grid of tiles, one per post of the account in the game state, each opening the post popup.
// Accounts of some kinds show a lock panel instead of the grid. The same class serves the
// player's own profile (from the home screen) and the popup opened from cards and chat; the
// popup kind slides in from the right and is swiped away to the right.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "game/ui/framework/AccountScreen.h"
#include "game/ui/framework/UIControllerBasic.h"
#include "game/ui/screens/newsfeed/SwipeSlide.h"

#include <cstdint>

namespace engine {
class Image;
class Object;
class ScrollRect;
class Text;
} // namespace engine

namespace game {

class DragFallbackReciever;

class UIProfile : public UIControllerBasic, public AccountScreen {
public:
    static constexpr float kFlickLength = 150;

    engine::Handle<engine::Image> Avatar;
    engine::Handle<engine::Text> Name;
    engine::Handle<engine::Text> Profile;
    engine::Handle<engine::Text> PostCount;
    engine::Handle<engine::Text> FansCount;
    engine::Handle<engine::ScrollRect> Scrollview;
    engine::Handle<engine::Object> LockLayout;
    std::int32_t CurrentAccountID = 0;
    engine::Handle<DragFallbackReciever> DragReciever;
    SwipeToClose Swipe{kFlickLength};

    using UIControllerBasic::Show;
    void Show(int accountID) override;
    void PlayUIAnimation(bool isShow) override;
    void Close() override;

    void Configure(engine::TemplateProperties& properties) override;

protected:
    void OnUpdate(float deltaTime) override;
};

} // namespace game
