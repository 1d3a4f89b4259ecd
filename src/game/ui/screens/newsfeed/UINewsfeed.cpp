/*
 * Keeps a column of cards in step with the game state's sorted post list. Opening the screen, the
 * read-more tap and a pull past the bottom each set ShowPostCount and then leave the work to
 * UpdatePost, which sorts, adds or removes cards and fills them by index. OnUpdate watches the
 * scroll position and the waiting player posts every frame. Scroll positions run from 1 at the top
 * to 0 at the bottom, and below 0 while the column is pulled further.
 */
#include "game/ui/screens/newsfeed/UINewsfeed.h"

#include "engine/scene/Object.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/widgets/Button.h"
#include "game/core/PlayerController.h"
#include "game/settings/ComfortSettings.h"
#include "game/tables/TableController.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/newsfeed/UINewsfeed_Post.h"
#include "game/ui/screens/popup/UITextPopUp.h"

#include <SDL.h>

namespace game {

namespace {
// Property names against the handles they fill. PostList is run-time state and has no entry.
const engine::FieldTable<UINewsfeed> kUINewsfeedFields = {
    {"PostTemplate", &UINewsfeed::PostTemplate},     {"PostRoots", &UINewsfeed::PostRoots},
    {"MainScrollView", &UINewsfeed::MainScrollView}, {"ReadMoreButton", &UINewsfeed::ReadMoreButton},
    {"PostButton", &UINewsfeed::PostButton},
};
} // namespace

void UINewsfeed::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUINewsfeedFields.Bind(properties, *this);
    properties.Read("isForwardSorting", isForwardSorting);
}

void UINewsfeed::Show() {
    // Read before the base Show runs, so it tells whether the screen was already open. Showing an
    // open newsfeed again scrolls it to the top and refills it.
    const bool isSamePage = IsShow();
    const PlayerController* story = PlayerController::Active();
    const bool isPostDataDirty = story && story->isPostDataDirty;
    ShowPostCount = kFirstPostCount;
    ResetScroll(isSamePage);
    UIControllerBasic::Show();
    // A screen opened with its cards in place and no dirty data skips the refill, and so the text
    // layout of every card.
    if (isSamePage || isPostDataDirty || PostList.empty())
        UpdatePost();
}

void UINewsfeed::Close() {
    UIControllerBasic::Close();
}

namespace {
// "Leave the game? Your progress is saved."
constexpr std::int32_t kQuitQuestionTID = 10550;

// Puts a quit event in SDL's queue, so the game ends through its event loop and not inside this
// call.
void Quit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}
} // namespace

void UINewsfeed::OnPressBackButton() {
    // The newsfeed is where the back key leaves the game, once the player says so: a back key
    // pressed once too often must not end the session.
    UIController* controller = UIController::Instance();
    UITextPopUp* popup = controller ? controller->GetController<UITextPopUp>(UITAG::TextPopup) : nullptr;
    const PlayerController* story = PlayerController::Active();
    // With no popup to ask through, or no tables to take the question from, the back key quits at
    // once.
    if (!popup || !story) {
        Quit();
        return;
    }
    popup->Show(
        story->Tables().GetLocaliztionText(kQuitQuestionTID), [] { Quit(); }, nullptr, true, false, true);
}

void UINewsfeed::UpdatePage() {
    UpdateCertainPost();
}

void UINewsfeed::ResetScroll(bool isSamePage) {
    engine::ScrollRect* scroll = MainScrollView.Get();
    if (!scroll)
        return;
    if (!isSamePage) {
        scroll->SetVerticalNormalizedPosition(1);
        return;
    }
    StartTask(ScrollToTop());
}

engine::Task UINewsfeed::ScrollToTop() {
    engine::ScrollRect* scroll = MainScrollView.Get();
    if (!scroll)
        co_return;
    const float start = scroll->VerticalNormalizedPosition();
    // With reduced motion the feed is at its top at once.
    const int frames = comfort::GetReducedMotion() ? 0 : kScrollFrames;
    // From 0.25 the step is 0.05: the frames set 0.25, 0.30 and so on up to 0.95, and the
    // assignment after the loop sets 1.
    const float step = (1 - start) / kScrollFrames;
    for (int i = 0; i < frames; ++i) {
        // Fetched anew in each frame, because the view can go away while the task waits.
        if (engine::ScrollRect* view = MainScrollView.Get())
            view->SetVerticalNormalizedPosition(start + step * static_cast<float>(i));
        co_await engine::EndOfFrame();
    }
    if (engine::ScrollRect* view = MainScrollView.Get())
        view->SetVerticalNormalizedPosition(1);
}

void UINewsfeed::OnClickReadMorePost() {
    ShowPostCount += kMorePostCount;
    UpdatePost();
}

void UINewsfeed::OnClickPostButton() {
    PlayerController* story = PlayerController::Active();
    // The same condition shows the button in OnUpdate; it is tested again because the list can
    // empty between that frame and the tap.
    if (!story || story->gameData.PlayerPost.empty())
        return;
    if (UIControllerBasic* composer = Controller().CreateUIController(UITAG::PlayerPost))
        composer->Show();
}

void UINewsfeed::UpdatePost() {
    PlayerController* story = PlayerController::Active();
    engine::Object* parent = PostRoots.Get();
    const engine::Object* prototype = PostTemplate.Get();
    if (!story || !parent || !prototype)
        return;
    GameData& data = story->gameData;
    // Sorting comes first, because card i is filled from post i below.
    data.SortNewsfeedList(isForwardSorting);
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // number. With 12 posts, a count of 10 draws 10 and a count of 15 draws 12.
    const std::size_t n =
        std::min(data.PostList.size(), static_cast<std::size_t>(std::max(ShowPostCount, 0)));

    while (PostList.size() < n) {
        engine::Object& clone = engine::Instantiate(*prototype, *parent);
        clone.SetName("PostCard");
        clone.SetActive(true);
        // The handle is stored whatever GetComponent returned, so the list grows and the loop
        // ends; later uses test the handle.
        PostList.emplace_back(clone.GetComponent<UINewsfeed_Post>());
    }
    // Which cards go does not matter for the content, since all that remain are refilled below.
    while (PostList.size() > n) {
        // The surplus goes from the front of the list.
        if (UINewsfeed_Post* card = PostList.front().Get()) {
            card->GetObject().SetActive(false);
            card->GetObject().Destroy();
        }
        PostList.erase(PostList.begin());
    }

    // Three posts are shown whole; from the fourth on, long bodies fold in every card.
    const bool isFold = static_cast<int>(n) > kFoldAbove;
    for (std::size_t i = 0; i < n; ++i) {
        const std::shared_ptr<PostData>& post = data.PostList[i];
        if (UINewsfeed_Post* card = PostList[i].Get())
            card->SetPostWithData(post, isFold);
        post->IsRead = true;
    }

    if (engine::Button* readMore = ReadMoreButton.Get()) {
        readMore->GetObject().SetActive(static_cast<std::size_t>(std::max(ShowPostCount, 0)) <
                                        data.PostList.size());
        // Cards cloned in this call are added at the end, so the button is moved behind them to
        // stay at the foot of the column.
        readMore->GetObject().SetAsLastSibling();
    }
}

// Refreshes one card without sorting or changing the number of cards. The post is looked up again
// by clickedPostID, and the card is filled folded however many cards there are.
void UINewsfeed::UpdateCertainPost() {
    const PlayerController* story = PlayerController::Active();
    if (!story)
        return;
    const std::shared_ptr<PostData> post = story->GetPostByID(clickedPostID);
    if (!post)
        return;
    for (engine::Handle<UINewsfeed_Post>& handle : PostList)
        if (UINewsfeed_Post* card = handle.Get();
            card && card->PostDataCache && card->PostDataCache->ID == clickedPostID)
            card->SetPostWithData(post, true);
}

void UINewsfeed::OnUpdate(float) {
    const engine::ScrollRect* scroll = MainScrollView.Get();
    const engine::Button* readMore = ReadMoreButton.Get();
    if (scroll) {
        const float position = scroll->VerticalNormalizedPosition();
        // The flag makes one pull past the bottom add five posts once. It stays set until the
        // position is back at 0 or above; without it, each frame of the same pull would add five
        // more. A hidden read-more button means that no posts are left to add.
        if (!IsScrollButtom && position < 0 && readMore && readMore->GetObject().ActiveSelf()) {
            ShowPostCount += kMorePostCount;
            UpdatePost();
            IsScrollButtom = true;
        } else if (position >= 0) {
            IsScrollButtom = false;
        }
    }
    if (engine::Button* compose = PostButton.Get()) {
        const PlayerController* story = PlayerController::Active();
        const bool waiting = story && !story->gameData.PlayerPost.empty();
        // Compared first, so that SetActive runs on a change and not in every frame.
        if (compose->GetObject().ActiveSelf() != waiting)
            compose->GetObject().SetActive(waiting);
    }
}

} // namespace game
