// UINewsfeed_Post: the post card of the newsfeed and the single post view, and its comment line
// UINewsfeed_Post_Comment. A card draws one post of the game state (author, date, body with
// tagged names, picture, like button, comments), folds long bodies, lays its parts out from the
// header down and sets its own height. Its taps like the post (the first like fires the story
// engine's LIKE trigger), unfold the body and open account profiles. Reads the content tables
// through the table registry; writes only the post's like state.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class Image;
class Object;
class Text;
} // namespace engine

namespace game {

class PostData;
class PostContextTableData;

class UINewsfeed_Post_Comment : public engine::Component {
public:
    engine::Handle<engine::Text> content;
    const PostContextTableData* CacheData = nullptr;

    void SetPostWithData(const PostContextTableData& data);
    void OnClickComment();
    void Configure(engine::TemplateProperties& properties) override;
};

class UINewsfeed_Post : public engine::Component {
public:
    // Bodies of more lines than this fold when folding is asked for; a folded body keeps
    // kFoldKeptLines lines.
    static constexpr std::size_t kFoldLineLimit = 7;
    static constexpr std::size_t kFoldKeptLines = 5;
    static constexpr float kDoubleClickTime = 0.2f;

    engine::Handle<engine::Image> avatar;
    engine::Handle<engine::Text> postAcount;
    engine::Handle<engine::Text> posttime;
    engine::Handle<engine::Text> Content;
    engine::Handle<engine::Text> LikeCount;
    engine::Handle<engine::Object> CommentTemplate;
    engine::Handle<engine::Image> postImage;
    engine::Handle<engine::Animator> LikeHeart;
    engine::Handle<engine::Object> Background;
    engine::Handle<engine::Object> basicInfo;
    engine::Handle<engine::Object> Reply;
    engine::Handle<engine::Object> CommentRect;
    engine::Sprite ColoredLikeImage;
    engine::Sprite BorderLikeImage;
    engine::Handle<engine::Image> LikeImage;
    std::vector<engine::Handle<UINewsfeed_Post_Comment>> CommentList;
    std::shared_ptr<PostData> PostDataCache;
    bool EnableClick = false;
    float DoubleClickTimer = 0;
    // A first tap on the picture opens the image pop-up once the double-tap window has passed
    // without a second tap; a second tap inside the window likes instead.
    bool PendingImageOpen = false;

    void SetPostWithData(std::shared_ptr<PostData> data, bool isFold);
    void SetLikeCount();
    void AdjustHeight();
    void ReplaceByReadMore();
    void OnClickLike();
    void OnClickImage();
    void OnClickPost();
    void OnClickAccount();

    void Configure(engine::TemplateProperties& properties) override;

protected:
    void Update() override;

private:
    // Step 1 of a like: the first like of a never-liked post fires the LIKE trigger.
    void FirstLikeEvent();
    void SetLikeIcon();

    // How the card was last filled, so that a change of the text size lays it out again.
    bool m_Folded = false;
    unsigned m_TextSizeGeneration = 0;
};

} // namespace game
