// UICredits: the credits over the looping bones background. Opened after an ending in restart
// mode, where closing asks whether to start over (the current save goes, achievements and save
// slots stay), or from the settings for viewing only. Depends on the save system, the game
// controller's start sequence, the text popup and the screen stack.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <optional>

namespace engine {
class Image;
class Object;
} // namespace engine

namespace game {

class UICredits : public UIControllerBasic {
public:
    // The restart question.
    static constexpr int kRestartQuestionTID = 10007;

    engine::Handle<engine::Object> background;
    engine::Handle<engine::Image> Logo;
    engine::Sprite LogoSpriteEN;
    engine::Sprite LogoSpriteZH;

    using UIControllerBasic::Show;
    void Show(bool Restart);
    void Close() override;
    void OnConfirmRestart();
    bool IsRestartMode() const { return IsRestart; }

    void Configure(engine::TemplateProperties& properties) override;

private:
    bool IsRestart = false;
    std::optional<float> m_BackgroundSpeed; // the background's own pace, from its template
};

} // namespace game
