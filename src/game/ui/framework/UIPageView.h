// UIPageView: a row of equal pages that the player flips by swiping. While the finger is down
// the content follows it; on release the drag distance and the touch's duration choose the
// next page, the previous one or the current one, and the content glides there. UIPageViewDot
// shows one dot per page with the current one highlighted. The view's object is the viewport
// (pivot at its left edge, so page p sits at local x = -width * p); the content's pages are
// clones of the page template.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class Object;
}

namespace game {

class UIPageViewDot : public engine::Component {
public:
    engine::Sprite DotImage;
    engine::Sprite SelectDotImage;
    int PageCount = 0;
    int CurrentPageCount = 0;
    float DotSize = 32;
    float Spacing = 24;

    void SetPageCount(int count);
    // page is 1-based; 0 highlights none.
    void selectPage(int page);
    void Configure(engine::TemplateProperties& properties) override;

private:
    std::vector<engine::Object*> Dots() const;
    void LayOutDots();
};

class UIPageView : public engine::Component,
                   public engine::PointerDownReceiver,
                   public engine::PointerUpReceiver,
                   public engine::DragReceiver {
public:
    engine::Handle<engine::Object> content;
    engine::Handle<engine::Object> gridPrototype;
    engine::Handle<UIPageViewDot> pageDots;
    bool horizontal = true;
    std::vector<engine::Handle<engine::Object>> pages;
    int _currentPage = 0;
    int MaxPage = 0;

    void SetMaxPage(int maxPage);
    void Clean();
    void AddItem(int page, engine::Object& item);
    void MoveToPage(int page);
    void ClickDown();
    void ClickUp();
    bool IsGliding() const { return AutoMovePage; }

    void Configure(engine::TemplateProperties& properties) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;

protected:
    void Update() override;

private:
    float ViewWidth() const;
    float ViewHeight() const;
    float PixelsPerUnit() const;

    engine::Vec3 ContentTarget;
    bool AutoMovePage = false;
    bool Touched = false;
    float TouchDeltatime = 0;
};

} // namespace game
