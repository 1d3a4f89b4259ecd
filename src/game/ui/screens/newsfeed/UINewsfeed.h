// UINewsfeed: the newsfeed screen, a column of post cards over the game state's post list. It
// shows the first ten posts of the sorted list and five more per read-more tap or pull past the
// bottom, marks every post it draws read, keeps its cards between showings and refills them in
// place, and offers the composer while the story engine has prepared posts for the player.
// Reads the story engine's post list and dirty flag; writes only the posts' read state.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <vector>

namespace engine {
class Button;
class Object;
class ScrollRect;
} // namespace engine

namespace game {

class UINewsfeed_Post;

class UINewsfeed : public UIControllerBasic {
public:
    static constexpr int kFirstPostCount = 10;
    static constexpr int kMorePostCount = 5;
    // Cards fold long bodies once the column shows more posts than this.
    static constexpr int kFoldAbove = 3;
    static constexpr int kScrollFrames = 15;

    engine::Handle<engine::Object> PostTemplate;
    engine::Handle<engine::Object> PostRoots;
    engine::Handle<engine::ScrollRect> MainScrollView;
    engine::Handle<engine::Button> ReadMoreButton;
    engine::Handle<engine::Button> PostButton;
    std::vector<engine::Handle<UINewsfeed_Post>> PostList;
    int clickedPostID = 0;
    bool isForwardSorting = false;
    bool IsScrollButtom = false;
    int ShowPostCount = kFirstPostCount;

    void Show() override;
    void Close() override;
    void OnPressBackButton() override;
    void UpdatePage() override;
    void CurrentClickID(int id) { clickedPostID = id; }
    void ResetScroll(bool isSamePage);
    void OnClickReadMorePost();
    void OnClickPostButton();
    // Fills the column (UpdatePost) and refreshes the card of clickedPostID (UpdateCertainPost).
    void UpdatePost();
    void UpdateCertainPost();

    void Configure(engine::TemplateProperties& properties) override;

protected:
    void OnUpdate(float deltaTime) override;

private:
    engine::Task ScrollToTop();
};

} // namespace game
