/*
 * Shows the credits and decides what closing them does. Show stores the mode in IsRestart and
 * Close reads it: viewing mode closes directly, while restart mode asks through the text popup
 * and, on confirmation, goes on to OnConfirmRestart.
 */
#include "game/ui/screens/day/UICredits.h"

#include "engine/anim/Bones.h"
#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/widgets/Image.h"
#include "game/core/GameController.h"
#include "game/core/PlayerController.h"
#include "game/core/SaveSystem.h"
#include "game/settings/ComfortSettings.h"
#include "game/tables/TableController.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/popup/UITextPopUp.h"

namespace game {
namespace {

constexpr int kTraditionalChinese = 41;

} // namespace

namespace {
const engine::FieldTable<UICredits> kUICreditsFields = {
    {"background", &UICredits::background},
    {"Logo", &UICredits::Logo},
    {"LogoSpriteEN", &UICredits::LogoSpriteEN},
    {"LogoSpriteZH", &UICredits::LogoSpriteZH},
};
} // namespace

void UICredits::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUICreditsFields.Bind(properties, *this);
}

void UICredits::Show(bool Restart) {
    IsRestart = Restart;
    UIControllerBasic::Show();
    // With reduced motion the background's pictures hold still in their first pose.
    if (engine::Object* picture = background.Get())
        if (engine::Bones* bones = picture->GetComponent<engine::Bones>()) {
            // The pace is remembered on the first showing only. The next line may set Speed to 0,
            // and reading it again later would take that 0 for the template's pace.
            if (!m_BackgroundSpeed)
                m_BackgroundSpeed = bones->Speed;
            bones->Speed = comfort::GetReducedMotion() ? 0 : *m_BackgroundSpeed;
        }
    if (engine::Image* logo = Logo.Get()) {
        const PlayerController* story = PlayerController::Active();
        const bool chinese = story && story->gameData.Language == kTraditionalChinese;
        logo->SetSprite(chinese ? LogoSpriteZH : LogoSpriteEN);
    }
}

// In restart mode the credits stay open while the question is asked, and also when the text popup
// is not available.
void UICredits::Close() {
    if (!IsRestart) {
        UIControllerBasic::Close();
        return;
    }
    auto* popup = Controller().GetController<UITextPopUp>(UITAG::TextPopup);
    if (popup == nullptr)
        return;
    const TableController* tables = GameController::Tables();
    const std::string question = tables ? tables->GetLocaliztionText(kRestartQuestionTID) : std::string();
    // The first callback restarts and the second just closes. Both paths use the base class's
    // Close, because this class's own would ask the question again.
    popup->Show(
        question, [this] { OnConfirmRestart(); }, [this] { UIControllerBasic::Close(); }, true, false, true);
}

// The record is removed and the screens are cleared before the switch to Init, so the new start
// meets neither the old save nor open screens.
void UICredits::OnConfirmRestart() {
    UIControllerBasic::Close();
    SaveSystem::RemoveRecord();
    if (UIController* controller = UIController::Instance())
        controller->ClearAllUI();
    if (GameController* game = GameController::Instance())
        game->SwitchGameState(GameState::Init);
}

} // namespace game
