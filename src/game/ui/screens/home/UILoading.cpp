#include "game/ui/screens/home/UILoading.h"

#include "engine/anim/Animator.h"
#include "engine/context/EngineContext.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Graphemes.h"
#include "engine/text/InputField.h"
#include "engine/text/Text.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/core/GameController.h"
#include "game/core/GlobalDefine.h"
#include "game/core/PlayerController.h"
#include "game/tables/TableController.h"
#include "game/text/ImageLoader.h"
#include "game/ui/framework/UIPageView.h"

namespace game {
namespace {

constexpr int kTraditionalChinese = 41;

} // namespace

std::string GreetingName(std::string_view name) {
    // The name field may keep a blank where its length limit cut a longer name ("Maximiliana ");
    // the stored name stays as typed, the greeting drops the trailing blanks so its punctuation
    // follows the name directly.
    std::size_t end = name.size();
    while (end > 0) {
        const unsigned char last = static_cast<unsigned char>(name[end - 1]);
        if (last == ' ' || last == '\t')
            --end;
        else if (end >= 3 && name.substr(end - 3, 3) == "\xE3\x80\x80") // U+3000, the ideographic space
            end -= 3;
        else
            break;
    }
    // A name of blanks only is greeted as typed.
    return std::string(end == 0 ? name : name.substr(0, end));
}

namespace {
const engine::FieldTable<UILoading> kUILoadingFields = {
    {"NameInput", &UILoading::NameInput},
    {"NameConfirmButton", &UILoading::NameConfirmButton},
    {"AvatarConfirmButton", &UILoading::AvatarConfirmButton},
    {"NextButton", &UILoading::NextButton},
    {"SelfAnimator", &UILoading::SelfAnimator},
    {"AvatarPageView", &UILoading::AvatarPageView},
    {"HelloWorld", &UILoading::HelloWorld},
    {"Logo", &UILoading::Logo},
    {"LogoSpriteEN", &UILoading::LogoSpriteEN},
    {"LogoSpriteZH", &UILoading::LogoSpriteZH},
};
} // namespace

void UILoading::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUILoadingFields.Bind(properties, *this);
}

void UILoading::OnEnable() {
    const PlayerController* story = PlayerController::Active();
    if (engine::Image* logo = Logo.Get())
        logo->SetSprite(story && story->gameData.Language == kTraditionalChinese ? LogoSpriteZH
                                                                                 : LogoSpriteEN);
}

void UILoading::Start() {
    // Return in the name field confirms the name, as the button does.
    if (engine::InputField* input = NameInput.Get())
        input->OnSubmit = [this](const std::string&) {
            OnClickConfirmName();
            // A refused name (blank, invisible) keeps the field for more typing.
            if (CurrentLoadingPhase == LoadingPhase::Phase1 && GetScene())
                if (engine::InputField* field = NameInput.Get())
                    GetScene()->GetInput().Select(&field->GetObject());
        };
    UIPageView* pages = AvatarPageView.Get();
    if (!pages)
        return;
    pages->SetMaxPage(kAvatarCount);
    for (int index = 0; index < kAvatarCount; ++index) {
        if (index >= static_cast<int>(pages->pages.size()) || !pages->pages[static_cast<size_t>(index)])
            break;
        const std::string path =
            std::string(ImageLoader::PlayerAvatarPagePath) + ImageLoader::AvatarName(index + 1);
        const engine::Result<engine::Object*> item = engine::EngineContext::Current().Templates().Instantiate(
            path, *pages->pages[static_cast<size_t>(index)]);
        if (!item) {
            engine::LogError(item.Error());
            continue;
        }
        pages->AddItem(index, *item.Value());
    }
    pages->MoveToPage(0);
}

void UILoading::OnUpdate(float) {
    if (engine::Button* confirm = NameConfirmButton.Get()) {
        const engine::InputField* input = NameInput.Get();
        // A name of blanks or invisible characters only is no name.
        const bool typed = input && engine::HasVisibleCharacter(input->ShownText());
        if (confirm->GetObject().ActiveSelf() != typed)
            confirm->GetObject().SetActive(typed);
    }
}

void UILoading::SetPhase(LoadingPhase phase) {
    CurrentLoadingPhase = phase;
    if (engine::Animator* animator = SelfAnimator.Get())
        animator->SetInteger("Phase", static_cast<int>(phase));
}

void UILoading::OnClickConfirmName() {
    if (CurrentLoadingPhase != LoadingPhase::Phase1)
        return;
    PlayerController* story = PlayerController::Active();
    const engine::InputField* input = NameInput.Get();
    const std::string name = input ? input->ShownText() : std::string();
    if (!engine::HasVisibleCharacter(name))
        return;
    if (story)
        story->gameData.PlayerName = name;
    if (engine::Text* hello = HelloWorld.Get()) {
        const std::string format =
            story ? story->Tables().GetLocaliztionText(kGreetingTextID) : std::string("{0}");
        hello->SetText(FormatComposite(format, {GreetingName(name)}));
    }
    SetPhase(LoadingPhase::Phase2);
}

bool UILoading::OnKeyDown(engine::Key key) {
    // On the avatar step the arrow keys page the avatars.
    UIPageView* pages = AvatarPageView.Get();
    if (CurrentLoadingPhase != LoadingPhase::Phase2 || !pages ||
        (key != engine::Key::Left && key != engine::Key::Right))
        return false;
    pages->MoveToPage(pages->_currentPage + (key == engine::Key::Left ? -1 : 1));
    return true;
}

void UILoading::OnPressBackButton() {
    if (CurrentLoadingPhase == LoadingPhase::Phase2)
        SetPhase(LoadingPhase::Phase1);
}

void UILoading::OnClickConfirmAvatar() {
    const UIPageView* pages = AvatarPageView.Get();
    if (PlayerController* story = PlayerController::Active())
        story->gameData.PlayerAvatarIndex = (pages ? pages->_currentPage : 0) + 1;
    SetPhase(LoadingPhase::Phase3);
    Close();
    if (GameController* game = GameController::Instance())
        game->SwitchGameState(GameState::Gameplay);
}

} // namespace game
