/*
 * Fills one post card from a PostData and answers its taps. SetPostWithData is the single way in:
 * it sets texts and pictures, rebuilds the comment lines and ends with AdjustHeight, which stacks
 * the parts by their measured heights, so content has to come before layout. Likes are written to
 * the shared PostData and so outlast the card, while the fold state and the double-tap timer
 * belong to the card. Update opens the picture after a lone tap and refills the card when the text
 * size changes.
 */
#include "game/ui/screens/newsfeed/UINewsfeed_Post.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"
#include "game/core/GameController.h"
#include "game/core/GameData.h"
#include "game/core/PlayerController.h"
#include "game/settings/ComfortSettings.h"
#include "game/settings/StoryTextSize.h"
#include "game/tables/TableController.h"
#include "game/text/ImageLoader.h"
#include "game/ui/framework/AccountScreen.h"
#include "game/ui/framework/ImageScreen.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/newsfeed/PostText.h"

#include <cmath>

namespace game {
namespace {

// Without tables the result is a visible placeholder, such as "No such account : 7", so the card
// can still be drawn.
std::string AccountName(std::int32_t id) {
    const TableController* tables = GameController::Tables();
    return tables ? tables->GetAccountText(id) : "No such account : " + std::to_string(id);
}

std::string Localized(std::int32_t id) {
    const TableController* tables = GameController::Tables();
    return tables ? tables->GetLocaliztionText(id) : "No such string : " + std::to_string(id);
}

// The first body row of the post in table order.
const PostContextTableData* FindBodyRow(std::int32_t postId) {
    const TableController* tables = GameController::Tables();
    if (!tables || !tables->_PostContextTable)
        return nullptr;
    // The result points into the table itself, so it is valid only while the table's rows stay
    // where they are.
    for (const PostContextTableData& row : *tables->_PostContextTable)
        if (row.Order == 1 && row.RefPostID == postId)
            return &row;
    return nullptr;
}

void OpenProfile(std::int32_t accountID) {
    UIController* controller = UIController::Instance();
    if (!controller)
        return;
    UIControllerBasic* screen = controller->GetController(UITAG::Profile_Popup);
    // A missing screen, or one that is not an AccountScreen, gives null here and the tap has no
    // effect.
    if (auto* profile = dynamic_cast<AccountScreen*>(screen))
        profile->Show(accountID);
}

float LaidOutHeight(engine::Text& label) {
    return label.Layout().Height;
}

// A label sized to its laid-out text, so that its rectangle (and its taps) cover the text.
void FitHeight(engine::Text& label) {
    label.GetObject().Transform().SetSizeWithCurrentAnchors(engine::Axis::Vertical, LaidOutHeight(label));
}

} // namespace

namespace {
const engine::FieldTable<UINewsfeed_Post_Comment> kUINewsfeed_Post_CommentFields = {
    {"content", &UINewsfeed_Post_Comment::content},
};
} // namespace

void UINewsfeed_Post_Comment::Configure(engine::TemplateProperties& properties) {
    kUINewsfeed_Post_CommentFields.Bind(properties, *this);
}

void UINewsfeed_Post_Comment::SetPostWithData(const PostContextTableData& data) {
    // Keeps the row's address and not a copy, so the row must outlive this line. It is set before
    // the label is tested, so a tap finds the account even when there is no label.
    CacheData = &data;
    const std::string line = CommentLine(AccountName(data.AccountID), Localized(data.PostContentTID));
    engine::Text* label = content.Get();
    if (!label)
        return;
    label->SetText(ApplyTags(line, data.TagName, AccountName));
    // Measured after the final text is set, because the height comes from the laid-out text.
    FitHeight(*label);
    ImageLoader::LoadTextEmoji(label->GetObject());
}

void UINewsfeed_Post_Comment::OnClickComment() {
    if (CacheData)
        OpenProfile(CacheData->AccountID);
}

namespace {
const engine::FieldTable<UINewsfeed_Post> kUINewsfeed_PostFields = {
    {"avatar", &UINewsfeed_Post::avatar},
    {"postAcount", &UINewsfeed_Post::postAcount},
    {"posttime", &UINewsfeed_Post::posttime},
    {"Content", &UINewsfeed_Post::Content},
    {"LikeCount", &UINewsfeed_Post::LikeCount},
    {"CommentTemplate", &UINewsfeed_Post::CommentTemplate},
    {"postImage", &UINewsfeed_Post::postImage},
    {"LikeHeart", &UINewsfeed_Post::LikeHeart},
    {"Background", &UINewsfeed_Post::Background},
    {"basicInfo", &UINewsfeed_Post::basicInfo},
    {"Reply", &UINewsfeed_Post::Reply},
    {"CommentRect", &UINewsfeed_Post::CommentRect},
    {"ColoredLikeImage", &UINewsfeed_Post::ColoredLikeImage},
    {"BorderLikeImage", &UINewsfeed_Post::BorderLikeImage},
    {"LikeImage", &UINewsfeed_Post::LikeImage},
};
} // namespace

void UINewsfeed_Post::Configure(engine::TemplateProperties& properties) {
    kUINewsfeed_PostFields.Bind(properties, *this);
}

void UINewsfeed_Post::SetPostWithData(std::shared_ptr<PostData> data, bool isFold) {
    // A null post is stored too: the card keeps its former look, but its taps then do nothing.
    // Passing the cached post itself is fine, since the parameter is a copy that holds its own
    // share.
    PostDataCache = std::move(data);
    if (!PostDataCache)
        return;
    m_Folded = isFold;
    // Noting the generation on each fill keeps Update from filling the card again in every frame.
    m_TextSizeGeneration = comfort::TextSizeGeneration();
    // The text sizes have to be in place before any text is measured, since line count and heights
    // below depend on them.
    ApplyStoryTextSizes(GetObject());
    const PostData& post = *PostDataCache;
    const PostContextTableData* body = FindBodyRow(post.ID);
    // A post without a body row is still drawn, with an empty body; its account, date and picture
    // are asked of the PostData.
    if (!body)
        engine::LogWarning("UINewsfeed_Post: the post " + std::to_string(post.ID) + " has no body row");

    if (engine::Image* picture = avatar.Get())
        picture->SetSprite(ImageLoader::GetAvatarByID(post.AccountID()));
    if (engine::Text* name = postAcount.Get()) {
        name->SetText(AccountName(post.AccountID()));
        ImageLoader::LoadTextEmoji(name->GetObject());
    }
    if (engine::Text* date = posttime.Get())
        date->SetText(ShortDate(post.Time()));

    if (engine::Text* label = Content.Get()) {
        label->SetText(body ? ApplyTags(Localized(body->PostContentTID), body->TagName, AccountName)
                            : std::string());
        // The limit counts lines as laid out at the present width and text size, so the same post
        // can fold at a large size and stay whole at a small one.
        if (isFold && label->LineCount() > kFoldLineLimit) {
            // Lets OnClickPost act, which fills the card again unfolded.
            EnableClick = true;
            ReplaceByReadMore();
        }
        // The height is fitted after the fold, so that it covers the shortened text.
        FitHeight(*label);
        ImageLoader::LoadTextEmoji(label->GetObject());
    }

    if (engine::Image* picture = postImage.Get()) {
        const std::string imageName = post.ImageName();
        bool shown = false;
        if (!imageName.empty()) {
            engine::Sprite sprite = ImageLoader::LoadPostImage(imageName);
            // A name that yields no valid picture hides the image just as an empty name does.
            shown = sprite.IsValid();
            if (shown) {
                // The picture keeps the card's width and its own proportions.
                engine::RectTransform& rect = picture->GetObject().Transform();
                const engine::Vec2 size = sprite.Size();
                // Avoids a division by zero. On a card 600 wide, a picture of 1200 x 800 gets a
                // height of 600 x 800 / 1200 = 400.
                if (size.X > 0)
                    rect.SetSizeWithCurrentAnchors(engine::Axis::Vertical,
                                                   std::round(rect.Width() * size.Y / size.X));
            }
            picture->SetSprite(std::move(sprite));
        }
        // Has to be settled before AdjustHeight, which leaves room for the picture only while it
        // is active.
        picture->GetObject().SetActive(shown);
    }

    // Comment lines are not reused: each fill removes the old ones and clones new ones, so an
    // unfold or a text size change rebuilds them too.
    for (engine::Handle<UINewsfeed_Post_Comment>& line : CommentList)
        if (UINewsfeed_Post_Comment* comment = line.Get()) {
            comment->GetObject().SetActive(false);
            comment->GetObject().Destroy();
        }
    CommentList.clear();
    const engine::Object* prototype = CommentTemplate.Get();
    engine::Object* parent = CommentRect.Get();
    if (prototype && parent) {
        for (const PostContextTableData* row : post.GetCommentDataList()) {
            engine::Object& clone = engine::Instantiate(*prototype, *parent);
            clone.SetActive(true);
            auto* comment = clone.GetComponent<UINewsfeed_Post_Comment>();
            if (!comment)
                continue;
            comment->SetPostWithData(*row);
            CommentList.emplace_back(comment);
        }
    }

    SetLikeIcon();
    SetLikeCount();
    // Comes last, because it reads the final texts, the picture's height and the new CommentList.
    AdjustHeight();
}

void UINewsfeed_Post::ReplaceByReadMore() {
    engine::Text* label = Content.Get();
    if (!label)
        return;
    const std::vector<engine::TextLine>& lines = label->Lines();
    // The line after the kept ones must exist to be indexed; a body with no more than the kept
    // lines has nothing to cut.
    if (lines.size() <= kFoldKeptLines)
        return;
    // Lines count from 0, so this index is the first line dropped: if three were kept, lines[3]
    // would be the fourth, and its StartByte ends the kept text. The cut string is complete before
    // SetText replaces the layout it was measured from.
    label->SetText(FoldText(label->GetText(), lines[kFoldKeptLines].StartByte));
}

void UINewsfeed_Post::SetLikeCount() {
    // A like leaves the row's own count alone: a row with 5 shows 6 while liked and 5 again
    // afterwards.
    if (engine::Text* label = LikeCount.Get())
        label->SetText(PostDataCache ? LikeCountText(PostDataCache->Like(), PostDataCache->IsLike)
                                     : std::string());
}

void UINewsfeed_Post::SetLikeIcon() {
    if (engine::Image* icon = LikeImage.Get())
        icon->SetSprite(PostDataCache && PostDataCache->IsLike ? ColoredLikeImage : BorderLikeImage);
}

// Y decreases downwards, and each part is placed from the position and height of the one above, so
// the order is header, body, picture, reply row, comments, background. Heights of texts come from
// their layout and not from rectangles set earlier.
void UINewsfeed_Post::AdjustHeight() {
    engine::Object* header = basicInfo.Get();
    engine::Text* body = Content.Get();
    engine::Object* reply = Reply.Get();
    engine::Object* comments = CommentRect.Get();
    // The positions build on each other, so one missing part leaves the whole layout as it was.
    if (!header || !body || !reply || !comments)
        return;
    engine::RectTransform& bodyRect = body->GetObject().Transform();
    const engine::Vec3 headerPosition = header->Transform().LocalPosition();
    bodyRect.SetLocalPosition({headerPosition.X, headerPosition.Y - 30, headerPosition.Z});
    const engine::Vec3 bodyPosition = bodyRect.LocalPosition();
    const float bodyHeight = LaidOutHeight(*body);

    engine::Image* picture = postImage.Get();
    if (picture && picture->GetObject().ActiveSelf()) {
        engine::RectTransform& pictureRect = picture->GetObject().Transform();
        // With the body at Y -50 and 90 high, the picture goes to -50 - 50 - 90 = -190. If it is
        // 200 high, the reply row follows at -190 - 40 - 200 = -430.
        pictureRect.SetLocalPosition({bodyPosition.X, bodyPosition.Y - 50 - bodyHeight, bodyPosition.Z});
        const engine::Vec3 picturePosition = pictureRect.LocalPosition();
        reply->Transform().SetLocalPosition(
            {picturePosition.X, picturePosition.Y - 40 - pictureRect.Height(), picturePosition.Z});
    } else {
        // Without a picture the same body puts the reply row at -50 - 30 - 90 = -170.
        reply->Transform().SetLocalPosition(
            {bodyPosition.X, bodyPosition.Y - 30 - bodyHeight, bodyPosition.Z});
    }

    float sum = 0;
    for (engine::Handle<UINewsfeed_Post_Comment>& line : CommentList) {
        UINewsfeed_Post_Comment* comment = line.Get();
        if (!comment)
            continue;
        engine::RectTransform& rect = comment->GetObject().Transform();
        float height = rect.Height();
        if (engine::Text* label = comment->content.Get())
            height = LaidOutHeight(*label);
        // Lines hang downwards from the top of their parent. Two lines of height 20 sit at 0 and
        // -31.5, and the sum of 63 becomes the parent's height, gap after the last line included.
        rect.SetLocalPosition({0, -sum, 0});
        sum += height + 11.5f;
    }
    engine::RectTransform& commentRect = comments->Transform();
    commentRect.SetSizeWithCurrentAnchors(engine::Axis::Vertical, sum);
    const engine::Vec3 replyPosition = reply->Transform().LocalPosition();
    commentRect.SetLocalPosition({replyPosition.X, replyPosition.Y - 100, replyPosition.Z});

    // The comments' Y is negative, so its absolute value is their distance down the card. At -270
    // with a height of 63, the background becomes 270 + 63 + 40 = 373 high.
    if (engine::Object* backdrop = Background.Get())
        backdrop->Transform().SetSizeWithCurrentAnchors(
            engine::Axis::Vertical, std::fabs(commentRect.LocalPosition().Y) + commentRect.Height() + 40);
}

// Sends the LIKE trigger at most once for a post, since FirstLike stays set when the like is taken
// back. The caller must have checked PostDataCache and must call this before changing IsLike,
// because an already liked post is skipped.
void UINewsfeed_Post::FirstLikeEvent() {
    PostData& post = *PostDataCache;
    if (!post.IsLike && !post.FirstLike) {
        // Raised before the trigger is sent, so that a like handled during that call does not send
        // it again.
        post.FirstLike = true;
        if (PlayerController* story = PlayerController::Active())
            story->InvokeTrigger(TriggerType::LIKE, post.ID);
    }
}

void UINewsfeed_Post::OnClickLike() {
    if (!PostDataCache)
        return;
    FirstLikeEvent();
    PostDataCache->IsLike = !PostDataCache->IsLike;
    SetLikeIcon();
    SetLikeCount();
}

void UINewsfeed_Post::OnClickImage() {
    if (!PostDataCache)
        return;
    // A tap while the timer runs is the second of a double tap: it cancels the pending popup and
    // likes the post. The timer is not reset, so a third quick tap lands here as well.
    if (DoubleClickTimer > 0) {
        PendingImageOpen = false;
        FirstLikeEvent();
        // Set and not toggled, so a double tap on a liked post keeps the like; the heart button is
        // the one that takes it back.
        PostDataCache->IsLike = true;
        SetLikeIcon();
        if (engine::Animator* heart = LikeHeart.Get())
            heart->SetTrigger("Show");
        SetLikeCount();
        return;
    }
    DoubleClickTimer = kDoubleClickTime;
    // The popup waits for Update to see the timer run out, because only then is it known that no
    // second tap follows.
    PendingImageOpen = true;
}

void UINewsfeed_Post::OnClickPost() {
    // Fills the card again from the same post without folding, which brings back the full body and
    // moves everything below it.
    if (EnableClick && PostDataCache)
        SetPostWithData(PostDataCache, false);
}

void UINewsfeed_Post::OnClickAccount() {
    if (PostDataCache)
        OpenProfile(PostDataCache->AccountID());
}

void UINewsfeed_Post::Update() {
    // The player changed the text size with the card on screen (the settings open over the
    // newsfeed): the card is filled again at the new size, so its heights follow.
    if (PostDataCache && m_TextSizeGeneration != comfort::TextSizeGeneration())
        SetPostWithData(PostDataCache, m_Folded);
    if (DoubleClickTimer > 0)
        DoubleClickTimer -= DeltaTime();
    // Tested after the timer is lowered, so the picture opens in the same frame in which the
    // double-tap time ends.
    if (PendingImageOpen && DoubleClickTimer <= 0) {
        PendingImageOpen = false;
        // The picture can be hidden during the wait, by itself or along with a parent, and then no
        // popup opens.
        if (engine::Image* picture = postImage.Get(); picture && picture->GetObject().ActiveInHierarchy())
            OpenImagePopup(*picture, "UINewsfeed_Post");
    }
}

} // namespace game
