/*
 * Builds an account's profile from the content tables and its posts from the running story. Show
 * fills the header, replaces the old tiles with one per post, chooses between grid and lock panel,
 * and then runs the base Show. Each tile's button holds its own post and opens the post popup with
 * it. The popup kind also connects its drag receivers to Swipe, which then drives its slides,
 * while the other kind keeps the base class's animation.
 */
#include "game/ui/screens/newsfeed/UIProfile.h"

#include "engine/layout/LayoutGroup.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/core/GameController.h"
#include "game/core/PlayerController.h"
#include "game/tables/TableController.h"
#include "game/text/EmojiConverter.h"
#include "game/text/ImageLoader.h"
#include "game/ui/framework/DragFallbackReciever.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/newsfeed/PostText.h"
#include "game/ui/screens/newsfeed/SwipeSlide.h"
#include "game/ui/screens/newsfeed/UIPlayerPost.h"
#include "game/ui/screens/newsfeed/UIPostPopup.h"

#include <random>

namespace game {
namespace {

// The grey of tiles without a picture: each Show draws new tints, from the scene's generator
// (seeded by the app, so headless runs repeat).
float RandomTint(engine::Scene* scene) {
    // The fallback below runs only without a scene and covers the same range, 0.2 to 0.6.
    if (scene)
        return scene->RandomRange(0.2f, 0.6f);
    // Static, so it is seeded once and later tiles continue the sequence.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.2f, 0.6f)(generator);
}

// A post without a picture shows the first words of its text on a pale tile (its shade still
// drawn anew on every Show), cut with an ellipsis. Emoji have no picture here and are left out.
void FillTextTile(engine::Object& tile, engine::Image& image, const PostData& post, float r) {
    // A larger r gives a darker tile: 0.2 yields a shade of 0.91 and 0.6 yields 0.83. Green and
    // blue are scaled down a little, which makes the grey slightly warm.
    const float shade = 0.95f - 0.2f * r;
    image.SetColor(engine::Color(shade, shade * 0.98f, shade * 0.95f, 1));
    const TableController* tables = GameController::Tables();
    // Without tables the tile keeps its colour but gets no label.
    if (!tables)
        return;
    // Tagged names are filled in before the emoji scan, so emoji inside an account name are
    // handled too.
    std::string text = ApplyTags(tables->GetLocaliztionText(post.ContentID()), post.TagName(),
                                 [tables](std::int32_t id) { return tables->GetAccountText(id); });
    EmojiConverter::EmojiMap emoji;
    // The scan works on UTF-16 text, so the dictionary's keys are converted to match.
    for (const auto& [key, picture] : tables->EmojiAndUnicodeDictionary)
        emoji.emplace(ToUtf16(key), picture);
    std::u16string shown = EmojiConverter::Scan(ToUtf16(text), emoji).Output;
    // The scan leaves this character in the output where an emoji stood; erasing it closes the
    // gaps.
    std::erase(shown, EmojiConverter::emSpace);
    engine::Object& labelObject = tile.AddChild("Text");
    labelObject.Transform().SetStretch({22, 22}, {-22, -22});
    engine::Text& label = labelObject.AddComponent<engine::Text>();
    label.SetFontSize(30);
    label.SetLineSpacing(1.05f);
    label.SetColor(engine::Color::FromBytes(51, 53, 63));
    label.SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
    label.SetEllipsis(true);
    // The label covers most of the tile, so it must not catch taps meant for the tile's button.
    label.RaycastTarget = false;
    label.SetText(ToUtf8(shown));
}

// Account types not listed here get the lock panel.
bool ShowsGrid(AccountType type) {
    return type == AccountType::Main || type == AccountType::Friend || type == AccountType::Work ||
           type == AccountType::FanPage;
}

} // namespace

namespace {
const engine::FieldTable<UIProfile> kUIProfileFields = {
    {"Avatar", &UIProfile::Avatar},
    {"Name", &UIProfile::Name},
    {"Profile", &UIProfile::Profile},
    {"PostCount", &UIProfile::PostCount},
    {"FansCount", &UIProfile::FansCount},
    {"Scrollview", &UIProfile::Scrollview},
    {"LockLayout", &UIProfile::LockLayout},
    // Only the popup variant is dragged closed.
    {"DragReciever", &UIProfile::DragReciever, engine::FieldUse::Optional},
};
} // namespace

void UIProfile::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUIProfileFields.Bind(properties, *this);
}

void UIProfile::Show(int accountID) {
    CurrentAccountID = accountID;
    const TableController* tables = GameController::Tables();
    const AccountTableData* row =
        tables && tables->_AccountTable ? tables->_AccountTable->Find(accountID) : nullptr;
    // The missing row is logged, but Show goes on with an empty profile text, 0 followers and the
    // lock panel.
    if (!row)
        engine::LogError("UIProfile: no account row for the account " + std::to_string(accountID));

    if (engine::Text* name = Name.Get())
        name->SetText(tables ? tables->GetAccountText(accountID) : std::string());
    if (engine::Image* avatar = Avatar.Get())
        avatar->SetSprite(ImageLoader::GetAvatarByID(accountID));
    if (engine::Text* profile = Profile.Get())
        profile->SetText(row && tables ? tables->GetLocaliztionText(row->ProfileTID) : std::string());
    if (engine::Text* fans = FansCount.Get())
        fans->SetText(std::to_string(row ? row->FollowerCount : 0));

    engine::ScrollRect* scroll = Scrollview.Get();
    engine::Object* grid = scroll ? scroll->Content.Get() : nullptr;
    // Counts down so that removing a tile cannot shift those still to be visited: three tiles go
    // as 2, 1, 0. The test comes before the decrement, so the unsigned index stops at zero. Each
    // tile is switched off first, which hides it even if its destruction is deferred.
    if (grid)
        for (std::size_t i = grid->ChildCount(); i-- > 0;) {
            if (engine::Object* tile = grid->Child(i)) {
                tile->SetActive(false);
                tile->Destroy();
            }
        }

    const PlayerController* story = PlayerController::Active();
    const auto posts =
        story ? story->GetPostsByAccountID(accountID) : std::vector<std::shared_ptr<PostData>>{};
    if (grid)
        for (const std::shared_ptr<PostData>& post : posts) {
            engine::Object& tile = grid->AddChild("PostTile");
            engine::Image& image = tile.AddComponent<engine::Image>();
            engine::Button& button = tile.AddComponent<engine::Button>();
            tile.SetActive(true);
            tile.Transform().LocalScale = {1, 1, 1};
            const std::string imageName = post->ImageName();
            if (imageName.empty()) {
                FillTextTile(tile, image, *post, RandomTint(GetScene()));
            } else {
                image.SetSprite(ImageLoader::LoadPostImage(imageName));
            }
            // The capture copies the shared pointer, so the post stays alive as long as the button
            // can open it.
            button.OnClick = [post]() {
                if (UIController* controller = UIController::Instance())
                    if (auto* popup = controller->GetController<UIPostPopup>(UITAG::PostPopup))
                        popup->Show(post);
            };
        }
    // Taken from the posts and not from the tiles, so the count also holds when there is no grid
    // or it is locked.
    if (engine::Text* count = PostCount.Get())
        count->SetText(std::to_string(posts.size()));

    // The popup swipes from anywhere on it: the grid's scroll view carries a receiver of its
    // own, since it takes the drags that start over the tiles.
    if (uiType == UIType::PopUp) {
        // Either receiver may be missing; both feed the same swipe state.
        for (DragFallbackReciever* receiver :
             {DragReciever.Get(),
              scroll ? scroll->GetObject().GetComponent<DragFallbackReciever>() : nullptr})
            if (receiver)
                Swipe.Listen(*this, *receiver);
        // The grid stops scrolling while the popup is dragged sideways (its receiver wakes it).
        Swipe.OnSidewaysDrag = [this] {
            // Only a drag the grid itself has taken needs stopping; a pull that began elsewhere
            // leaves it enabled.
            if (engine::ScrollRect* grid = Scrollview.Get(); grid && grid->IsDragging())
                grid->SetEnabled(false);
        };
    }

    // A missing row counts as locked. The tiles were still built above; only their scroll view is
    // hidden.
    const bool showGrid = row && ShowsGrid(row->AccountType);
    if (scroll)
        scroll->GetObject().SetActive(showGrid);
    if (engine::Object* lock = LockLayout.Get())
        lock->SetActive(!showGrid);

    // Reset before the base Show, so that an opening does not start from the state of an earlier
    // swipe.
    Swipe.Rest();
    UIControllerBasic::Show();

    // Name and profile text are laid out after the base Show, and each layout comes before the
    // emoji are loaded.
    for (engine::Handle<engine::Text>* label : {&Name, &Profile})
        if (engine::Text* text = label->Get()) {
            text->Layout();
            ImageLoader::LoadTextEmoji(text->GetObject());
        }
}

void UIProfile::PlayUIAnimation(bool isShow) {
    if (uiType != UIType::PopUp) {
        UIControllerBasic::PlayUIAnimation(isShow);
        return;
    }
    Swipe.Slide(*this, isShow);
}

void UIProfile::Close() {
    // Runs for both kinds, as does the update below, although only the popup kind starts slides
    // through Swipe here.
    Swipe.StopSlide(*this);
    UIControllerBasic::Close();
}

void UIProfile::OnUpdate(float deltaTime) {
    Swipe.Update(*this, deltaTime);
}

} // namespace game
