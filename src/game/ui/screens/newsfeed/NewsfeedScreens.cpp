/*
 * Ties component and handler names, as strings, to C++ types and member functions in the registry,
 * so that a screen's parts and their events can be looked up by text. Each string is a key of its
 * own: renaming a C++ method leaves it unchanged, and a changed string no longer matches whatever
 * refers to it. UIPlayerPostComponent is the one entry without a handler.
 */
#include "game/ui/screens/newsfeed/NewsfeedScreens.h"

#include "engine/context/EngineContext.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/ui/screens/newsfeed/UINewsfeed.h"
#include "game/ui/screens/newsfeed/UINewsfeed_Post.h"
#include "game/ui/screens/newsfeed/UINewsfeed_SinglePost.h"
#include "game/ui/screens/newsfeed/UIPlayerPost.h"
#include "game/ui/screens/newsfeed/UIPostPopup.h"
#include "game/ui/screens/newsfeed/UIProfile.h"

namespace game {

void RegisterNewsfeedScreens(engine::ComponentRegistry& registry) {
    // UINewsfeed stands for the whole family: once it is found, the call returns before a name is
    // registered twice. A new family member therefore belongs below this test, with the others.
    if (registry.Find("UINewsfeed"))
        return;
    registry.Register<UINewsfeed>("UINewsfeed")
        .Handler("OnClickReadMorePost", &UINewsfeed::OnClickReadMorePost)
        .Handler("OnClickPostButton", &UINewsfeed::OnClickPostButton);
    registry.Register<UINewsfeed_Post>("UINewsfeed_Post")
        .Handler("OnClickLike", &UINewsfeed_Post::OnClickLike)
        .Handler("OnClickImage", &UINewsfeed_Post::OnClickImage)
        .Handler("OnClickPost", &UINewsfeed_Post::OnClickPost)
        .Handler("OnClickAccount", &UINewsfeed_Post::OnClickAccount);
    registry.Register<UINewsfeed_Post_Comment>("UINewsfeed_Post_Comment")
        .Handler("OnClickComment", &UINewsfeed_Post_Comment::OnClickComment);
    registry.Register<UINewsfeed_SinglePost>("UINewsfeed_SinglePost")
        .Handler("OnClickBack", &UINewsfeed_SinglePost::OnClickBack)
        .Handler("EndOfAnimation", &UINewsfeed_SinglePost::EndOfAnimation);
    registry.Register<UIProfile>("UIProfile").Handler("Close", &UIProfile::Close);
    registry.Register<UIPlayerPost>("UIPlayerPost")
        .Handler("OnClickPost", &UIPlayerPost::OnClickPost)
        .Handler("OnClickSkip", &UIPlayerPost::OnClickSkip);
    registry.Register<UIPlayerPostComponent>("UIPlayerPostComponent");
    registry.Register<UIPostPopup>("UIPostPopup").Handler("OnClickClose", &UIPostPopup::OnClickClose);
}

} // namespace game
