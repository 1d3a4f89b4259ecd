/*
 * Shows the prepared posts as pages and turns the player's choice into a story change. Show builds
 * one page per entry of gameData.PlayerPost in list order, so the current page number is also the
 * index of the post that OnClickPost inserts. Both click handlers act on the story first and then
 * call Leave, which clears the prepared data. SetPost fills a single page and needs no paged view
 * around it.
 */
#include "game/ui/screens/newsfeed/UIPlayerPost.h"

#include "engine/scene/Layout.h"
#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"
#include "game/base/Analytics.h"
#include "game/core/GameController.h"
#include "game/core/GameData.h"
#include "game/core/PlayerController.h"
#include "game/tables/TableController.h"
#include "game/text/ImageLoader.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/framework/UIPageView.h"
#include "game/ui/screens/newsfeed/PostText.h"

namespace game {

namespace {
const engine::FieldTable<UIPlayerPostComponent> kUIPlayerPostComponentFields = {
    {"Avatar", &UIPlayerPostComponent::Avatar},       {"PlayerName", &UIPlayerPostComponent::PlayerName},
    {"PostImage", &UIPlayerPostComponent::PostImage}, {"ContentText", &UIPlayerPostComponent::ContentText},
    {"DateText", &UIPlayerPostComponent::DateText},
};
} // namespace

void UIPlayerPostComponent::Configure(engine::TemplateProperties& properties) {
    kUIPlayerPostComponentFields.Bind(properties, *this);
}

// An empty handle skips just its own part. Without content tables the name and the text are set
// empty, so a page that is filled again does not keep the old ones.
void UIPlayerPostComponent::SetPost(const PostData& data) {
    const TableController* tables = GameController::Tables();
    if (engine::Image* avatar = Avatar.Get())
        avatar->SetSprite(ImageLoader::GetAvatarByID(data.AccountID()));
    if (engine::Text* name = PlayerName.Get()) {
        name->SetText(tables ? tables->GetAccountText(data.AccountID()) : std::string());
        ImageLoader::LoadTextEmoji(name->GetObject());
    }
    if (engine::Text* date = DateText.Get())
        date->SetText(ShortDate(data.Time()));
    if (engine::Image* picture = PostImage.Get()) {
        const std::string imageName = data.ImageName();
        // Set in both directions, so a page filled again gets its picture object back after a post
        // without one.
        picture->GetObject().SetActive(!imageName.empty());
        if (!imageName.empty())
            picture->SetSprite(ImageLoader::LoadPostImage(imageName));
    }
    if (engine::Text* content = ContentText.Get()) {
        // Shown as written: the composer does not fill in tagged names.
        content->SetText(tables ? tables->GetLocaliztionText(data.ContentID()) : std::string());
        ImageLoader::LoadTextEmoji(content->GetObject());
        content->Layout();
    }
}

namespace {
const engine::FieldTable<UIPlayerPost> kUIPlayerPostFields = {
    {"PostPageView", &UIPlayerPost::PostPageView},
    {"PlayerPostComponent", &UIPlayerPost::PlayerPostComponent},
};
} // namespace

void UIPlayerPost::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUIPlayerPostFields.Bind(properties, *this);
}

void UIPlayerPost::Show() {
    UIPageView* pages = PostPageView.Get();
    // Old pages go before the checks below, so an early return leaves none from an earlier
    // showing.
    if (pages)
        pages->Clean();
    UIControllerBasic::Show();
    const PlayerController* story = PlayerController::Active();
    const engine::Object* prototype = PlayerPostComponent.Get();
    if (!pages || !story || !prototype)
        return;
    const std::vector<std::shared_ptr<PostData>>& prepared = story->gameData.PlayerPost;
    pages->SetMaxPage(static_cast<int>(prepared.size()));
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        engine::Object& page = engine::Instantiate(*prototype, pages->GetObject());
        page.SetActive(true);
        pages->AddItem(static_cast<int>(i), page);
        if (auto* component = page.GetComponent<UIPlayerPostComponent>())
            component->SetPost(*prepared[i]);
    }
    pages->MoveToPage(0);
}

void UIPlayerPost::OnClickPost() {
    PlayerController* story = PlayerController::Active();
    if (!story)
        return;
    const UIPageView* pages = PostPageView.Get();
    const int index = pages ? pages->_currentPage : 0;
    const std::vector<std::shared_ptr<PostData>>& prepared = story->gameData.PlayerPost;
    // With no prepared posts, index 0 fails the test 0 < 0: nothing is inserted or logged, yet the
    // screen still leaves.
    if (index >= 0 && static_cast<std::size_t>(index) < prepared.size()) {
        // A copy of the shared pointer, not a reference into the list, keeps the post alive for
        // the log call whatever the insert does to the list.
        const std::shared_ptr<PostData> post = prepared[static_cast<std::size_t>(index)];
        story->InsertPlayerPost(post);
        Analytics::LogEvent("Post", {{"postid", std::to_string(post->ID)}});
    }
    Leave();
}

void UIPlayerPost::OnClickSkip() {
    PlayerController* story = PlayerController::Active();
    if (!story)
        return;
    // The id is the day plus 60020, so day 3 invokes 60023. This runs before Leave clears the
    // prepared posts.
    story->InvokeSpecial(story->gameData.StroyDay + 60020);
    Leave();
}

void UIPlayerPost::Leave() {
    if (PlayerController* story = PlayerController::Active())
        story->ClearPlayerPostData();
    if (UIPageView* pages = PostPageView.Get())
        pages->Clean();
    // This screen closes before the newsfeed is shown in its place.
    Close();
    if (UIControllerBasic* newsfeed = Controller().CreateUIController(UITAG::Newsfeed))
        newsfeed->Show();
}

} // namespace game
