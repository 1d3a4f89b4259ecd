// UILoading: the onboarding screen of a new game. The player types a name, is greeted by it,
// picks one of twelve avatars on a paged view, and play begins. Writes the name and the avatar
// number into the live game state, then switches the game controller to gameplay. The visible
// step follows the animator's integer "Phase".
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <string>
#include <string_view>

namespace engine {
class Animator;
class Button;
class Image;
class InputField;
class Object;
class Text;
} // namespace engine

namespace game {

class UIPageView;

// The name as the greeting shows it: without the blanks a cut at the name field's limit may
// leave at its end (spaces, tabs, ideographic spaces).
std::string GreetingName(std::string_view name);

enum class LoadingPhase : int { Phase1 = 1, Phase2 = 2, Phase3 = 3 };

class UILoading : public UIControllerBasic {
public:
    static constexpr int kAvatarCount = 12;
    static constexpr int kGreetingTextID = 10018;

    engine::Handle<engine::InputField> NameInput;
    engine::Handle<engine::Button> NameConfirmButton;
    engine::Handle<engine::Button> AvatarConfirmButton;
    engine::Handle<engine::Button> NextButton;
    engine::Handle<engine::Animator> SelfAnimator;
    engine::Handle<UIPageView> AvatarPageView;
    engine::Handle<engine::Text> HelloWorld;
    engine::Handle<engine::Image> Logo;
    engine::Sprite LogoSpriteEN;
    engine::Sprite LogoSpriteZH;

    void OnClickConfirmName();
    void OnClickConfirmAvatar();
    LoadingPhase CurrentPhase() const { return CurrentLoadingPhase; }

    void Configure(engine::TemplateProperties& properties) override;
    // On the avatar step the back key returns to the name step, the typed name kept.
    bool TakesBackKey() const override { return CurrentLoadingPhase == LoadingPhase::Phase2; }
    void OnPressBackButton() override;
    bool OnKeyDown(engine::Key key) override;

protected:
    void OnEnable() override;
    void Start() override;
    void OnUpdate(float deltaTime) override;

private:
    void SetPhase(LoadingPhase phase);
    LoadingPhase CurrentLoadingPhase = LoadingPhase::Phase1;
};

} // namespace game
