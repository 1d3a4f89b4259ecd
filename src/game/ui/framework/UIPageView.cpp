/*
 * Keeps a strip of equally sized pages and a matching row of dots. SetMaxPage builds both and
 * positions them. A touch then runs through ClickDown, OnDrag and ClickUp: the first stops a
 * running glide, the second shifts the content and the third picks a page and hands it to
 * MoveToPage. MoveToPage stores a target and raises AutoMovePage, and Update carries the content
 * there. Pages count from 0 in UIPageView and from 1 in the dots, hence the page + 1 between them.
 */
#include "game/ui/framework/UIPageView.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/widgets/CanvasScaler.h"
#include "engine/widgets/Image.h"
#include "game/settings/ComfortSettings.h"
#include "game/ui/framework/InputLogic.h"

#include <algorithm>

namespace game {

void UIPageViewDot::Configure(engine::TemplateProperties& properties) {
    properties.Read("DotImage", DotImage);
    properties.Read("SelectDotImage", SelectDotImage);
    properties.Read("CurrentPageCount", CurrentPageCount);
    properties.Read("dotSize", DotSize);
    properties.Read("spacing", Spacing);
}

// Children that are already being destroyed are left out, so after SetPageCount removes dots the
// layout and the highlight work on the remaining ones.
std::vector<engine::Object*> UIPageViewDot::Dots() const {
    std::vector<engine::Object*> dots;
    for (size_t i = 0; i < GetObject().ChildCount(); ++i)
        if (engine::Object* child = GetObject().Child(i); !child->IsDestroying())
            dots.push_back(child);
    return dots;
}

// Reuses the dots that exist, removing surplus ones from the end or adding what is missing. The
// highlight is then set from CurrentPageCount, which selectPage does not update, so a caller that
// wants another page lit calls selectPage afterwards, as SetMaxPage does.
void UIPageViewDot::SetPageCount(int count) {
    std::vector<engine::Object*> dots = Dots();
    for (int i = static_cast<int>(dots.size()) - 1; i >= count; --i)
        dots[static_cast<size_t>(i)]->Destroy();
    for (int i = static_cast<int>(dots.size()); i < count; ++i) {
        engine::Object& dot = GetObject().AddChild("Dot");
        dot.AddComponent<engine::Image>().SetSprite(DotImage);
        dot.SetActive(true);
    }
    PageCount = count;
    LayOutDots();
    selectPage(CurrentPageCount);
}

void UIPageViewDot::LayOutDots() {
    const std::vector<engine::Object*> dots = Dots();
    // The count is raised to at least 1 before the subtraction, because size_t would wrap around
    // to a huge number of gaps for an empty row.
    const float total = static_cast<float>(dots.size()) * DotSize +
                        static_cast<float>(std::max<size_t>(dots.size(), 1) - 1) * Spacing;
    for (size_t i = 0; i < dots.size(); ++i) {
        engine::RectTransform& rect = dots[i]->Transform();
        rect.AnchorMin = rect.AnchorMax = {0.5f, 0.5f};
        rect.SizeDelta = {DotSize, DotSize};
        // Centres the row on the object. With three dots of size 32 and spacing 24, total is 144
        // and the dots land at x = -56, 0 and 56.
        rect.AnchoredPosition = {-total / 2 + DotSize / 2 + static_cast<float>(i) * (DotSize + Spacing), 0};
    }
}

void UIPageViewDot::selectPage(int page) {
    const std::vector<engine::Object*> dots = Dots();
    for (size_t i = 0; i < dots.size(); ++i)
        if (auto* image = dots[i]->GetComponent<engine::Image>())
            image->SetSprite(static_cast<int>(i) == page - 1 ? SelectDotImage : DotImage);
}

void UIPageView::Configure(engine::TemplateProperties& properties) {
    properties.Read("content", content);
    properties.Read("gridPrototype", gridPrototype);
    properties.Read("pageDots", pageDots);
    properties.Read("horizontal", horizontal);
}

float UIPageView::ViewWidth() const {
    return GetObject().Transform().Width();
}
float UIPageView::ViewHeight() const {
    return GetObject().Transform().Height();
}

// The result is above zero even without a scaler or with a scale factor of 0, so OnDrag can divide
// by it.
float UIPageView::PixelsPerUnit() const {
    const auto* scaler = GetObject().GetComponentInParent<engine::CanvasScaler>();
    return scaler && scaler->ScaleFactor() > 0 ? scaler->ScaleFactor() : 1.0f;
}

// Brings the number of pages to maxPage, keeping the first ones along with the items in them.
// Without a content object nothing changes, not even MaxPage.
void UIPageView::SetMaxPage(int maxPage) {
    engine::Object* contentObject = content.Get();
    if (!contentObject)
        return;
    MaxPage = maxPage;
    // The prototype may itself be a child of the content, so it is neither counted as a page nor
    // destroyed.
    std::vector<engine::Object*> existing;
    for (size_t i = 0; i < contentObject->ChildCount(); ++i)
        if (engine::Object* child = contentObject->Child(i);
            !child->IsDestroying() && child != gridPrototype.Get())
            existing.push_back(child);
    for (int i = static_cast<int>(existing.size()) - 1; i >= maxPage; --i)
        existing[static_cast<size_t>(i)]->Destroy();
    if (engine::Object* prototype = gridPrototype.Get())
        for (int i = static_cast<int>(existing.size()); i < maxPage; ++i) {
            engine::Object& page = engine::Instantiate(*prototype, *contentObject);
            page.SetName("Page" + std::to_string(i + 1));
            page.SetActive(true);
        }
    // The list is rebuilt from the children, so an index in pages matches the place on the strip.
    // MoveToPage and AddItem both depend on that match.
    pages.clear();
    const float w = ViewWidth(), h = ViewHeight();
    for (size_t i = 0; i < contentObject->ChildCount(); ++i) {
        engine::Object* child = contentObject->Child(i);
        if (child->IsDestroying() || child == gridPrototype.Get())
            continue;
        // Pages sit side by side (or one above the other), each the size of the view.
        engine::RectTransform& rect = child->Transform();
        // The number of pages placed so far serves as the index, since the child index would leave
        // a gap for the prototype or a dying page. With a view 400 wide, the third page gets x =
        // 800.
        const float index = static_cast<float>(pages.size());
        rect.AnchorMin = rect.AnchorMax = {0, 1};
        rect.Pivot = {0, 1};
        rect.SizeDelta = {w, h};
        rect.AnchoredPosition = horizontal ? engine::Vec2{w * index, 0} : engine::Vec2{0, -h * index};
        pages.emplace_back(child);
    }
    engine::RectTransform& rect = contentObject->Transform();
    rect.AnchorMin = rect.AnchorMax = {0, 1};
    rect.Pivot = {0, 1};
    rect.SizeDelta = horizontal ? engine::Vec2{w * static_cast<float>(maxPage), h}
                                : engine::Vec2{w, h * static_cast<float>(maxPage)};
    if (UIPageViewDot* dots = pageDots.Get()) {
        dots->SetPageCount(maxPage);
        dots->selectPage(1);
    }
}

// Destroys the pages and forgets their handles. The content's position and _currentPage stay as
// they are.
void UIPageView::Clean() {
    MaxPage = 0;
    for (auto& page : pages)
        if (engine::Object* object = page.Get())
            object->Destroy();
    pages.clear();
}

// The page index is 0-based. An index out of range, or a page whose object is gone, leaves the
// item where it was.
void UIPageView::AddItem(int page, engine::Object& item) {
    if (page < 0 || page >= static_cast<int>(pages.size()) || !pages[static_cast<size_t>(page)])
        return;
    item.SetParent(pages[static_cast<size_t>(page)].Get());
    // Set after the change of parent, so the item ends with a local scale of 1 whatever scale it
    // had before.
    item.Transform().LocalScale = {1, 1, 1};
}

// Takes a 0-based page and starts the glide; the content itself moves in Update. The dots and
// _currentPage change at once, before the content arrives.
void UIPageView::MoveToPage(int page) {
    engine::Object* contentObject = content.Get();
    if (!contentObject)
        return;
    page = ClampPage(page, MaxPage);
    const engine::Vec3 position = contentObject->Transform().LocalPosition();
    // Only the axis of the view changes. With a width of 400, page 2 gives x = -800; a vertical
    // view moves the content up instead, so its sign is positive.
    ContentTarget = horizontal ? engine::Vec3{-ViewWidth() * static_cast<float>(page), position.Y, 0}
                               : engine::Vec3{position.X, ViewHeight() * static_cast<float>(page), 0};
    AutoMovePage = true;
    if (UIPageViewDot* dots = pageDots.Get())
        dots->selectPage(page + 1);
    _currentPage = page;
}

// Clearing AutoMovePage keeps Update from pulling the content towards the old target while the
// finger holds it.
void UIPageView::ClickDown() {
    AutoMovePage = false;
    Touched = true;
    TouchDeltatime = 0;
}

// Chooses the page from the content's position and the length of the touch, so both are read
// before the timer is reset. A vertical view stays on its current page. MoveToPage runs even when
// the page is unchanged, which brings dragged content back into place.
void UIPageView::ClickUp() {
    int next = _currentPage;
    if (engine::Object* contentObject = content.Get(); contentObject && horizontal) {
        const PageRelease release = ChoosePageOnRelease(
            _currentPage, ViewWidth(), contentObject->Transform().LocalPosition().X, TouchDeltatime);
        if (release.Slow)
            engine::LogInfo("slow");
        next = release.Page;
    }
    Touched = false;
    TouchDeltatime = 0;
    MoveToPage(next);
}

void UIPageView::OnPointerDown(const engine::PointerEvent&) {
    ClickDown();
}
void UIPageView::OnPointerUp(const engine::PointerEvent&) {
    ClickUp();
}

void UIPageView::OnDrag(const engine::PointerEvent& event) {
    // The content follows the finger along the view's direction.
    engine::Object* contentObject = content.Get();
    if (!contentObject || !Touched)
        return;
    engine::Vec3 position = contentObject->Transform().LocalPosition();
    // The drag delta is divided by the canvas scale to get canvas units: at a scale of 2, a delta
    // of 30 moves the content by 15.
    const float scale = PixelsPerUnit();
    if (horizontal)
        position.X += event.Delta.X / scale;
    else
        position.Y += event.Delta.Y / scale;
    contentObject->Transform().SetLocalPosition(position);
}

// Times the touch for ClickUp and advances the glide by one GlideStep per call until it reports
// arrival.
void UIPageView::Update() {
    if (Touched)
        TouchDeltatime += DeltaTime();
    engine::Object* contentObject = content.Get();
    if (!AutoMovePage || !contentObject)
        return;
    // With reduced motion the page is there at once.
    if (comfort::GetReducedMotion()) {
        contentObject->Transform().SetLocalPosition(ContentTarget);
        AutoMovePage = false;
        return;
    }
    const engine::Vec3 now = contentObject->Transform().LocalPosition();
    bool arrived = false;
    const Point3 next =
        GlideStep({now.X, now.Y, now.Z}, {ContentTarget.X, ContentTarget.Y, ContentTarget.Z}, arrived);
    contentObject->Transform().SetLocalPosition({next.X, next.Y, next.Z});
    if (arrived)
        AutoMovePage = false;
}

} // namespace game
