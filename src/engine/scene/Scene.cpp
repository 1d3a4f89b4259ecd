#include "engine/scene/Scene.h"

#include "engine/render/Graphic.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layout.h"

#include <cassert>
#include <functional>

namespace engine {

Scene::Scene(Vec2 viewportSize) : m_Root(std::make_unique<Object>("Root")), m_Input(*this) {
    m_Root->Transform().Pivot = {0, 0};
    m_Root->Transform().AnchorMin = m_Root->Transform().AnchorMax = {0, 0};
    m_Root->m_Scene = this;
    m_Root->RefreshActive();
    SetViewportSize(viewportSize);
}

Scene::~Scene() {
    m_Root->TearDown();
    m_Tasks.StopEverything();
    m_Root.reset();
}

void Scene::SetViewportSize(Vec2 size) {
    m_Root->Transform().SizeDelta = size;
    m_Display.SetSize(size.X, size.Y);
    m_DrawList.ViewportWidth = size.X;
    m_DrawList.ViewportHeight = size.Y;
}

void Scene::Frame(float deltaTime, Renderer* renderer) {
    if (renderer)
        Frame(deltaTime, [renderer](const DrawList& list) { renderer->Draw(list); });
    else
        Frame(deltaTime, std::function<void(const DrawList&)>());
}

void Scene::Frame(float deltaTime, const std::function<void(const DrawList&)>& draw) {
    BeginFrame(deltaTime);
    m_Input.Dispatch();
    TickComponents();
    m_Tasks.ResumeNextFrame();
    m_Tasks.ResumeSeconds();
    Layout();
    if (draw) {
        BuildDrawList(m_DrawList);
        draw(m_DrawList);
    }
    EndFrame();
}

void Scene::BeginFrame(float deltaTime) {
    ++m_Frame;
    m_DeltaTime = deltaTime;
    m_Time += deltaTime;
    m_Tasks.BeginFrame(m_Frame, m_Time);
}

namespace {
void CollectTicks(Object& object, std::vector<Component*>& list) {
    if (!object.ActiveInHierarchy())
        return;
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        list.push_back(object.ComponentAt(i));
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectTicks(*object.Child(i), list);
}
} // namespace

void Scene::TickComponents() {
    // A snapshot: components added during the ticks get their first tick next frame. Nothing
    // is freed before the end of the frame, so the pointers stay valid throughout.
    m_TickList.clear();
    CollectTicks(*m_Root, m_TickList);
    for (Component* component : m_TickList) {
        if (!component->IsActiveAndEnabled() || component->IsDestroying())
            continue;
        if (!component->m_Started) {
            component->m_Started = true;
            component->Start();
            if (!component->IsActiveAndEnabled())
                continue;
        }
        component->Update();
    }
}

void Scene::Layout() {
    RebuildLayout(*m_Root);
}

namespace {
// The object's rectangle on the screen (the box around it when it is rotated or flipped).
Rect ScreenBox(const Affine2& matrix, const Rect& rect) {
    const Vec2 a = matrix.Apply(rect.Min()), b = matrix.Apply(rect.Max());
    return Rect::FromMinMax({std::min(a.X, b.X), std::min(a.Y, b.Y)},
                            {std::max(a.X, b.X), std::max(a.Y, b.Y)});
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

// `visible` is the part of the screen that drawing here can reach (the screen inside every
// mask above); a graphic that stays inside its rectangle is not drawn when that rectangle lies
// wholly outside it (a bubble scrolled away, a screen slid off), which spares its text layout.
// `insideMask`: the parent clips its children (a scroll view's viewport). Such a child is
// placed on whole pixels, so that when it moves (scrolls) all it draws moves by whole pixels
// and the renderer can move the kept pixels instead of drawing them again.
void DrawTree(Object& object, const Affine2& parentMatrix, const Rect& parentRect, std::optional<Rect> clip,
              const Rect& visible, bool insideMask, DrawList& list) {
    if (!object.ActiveInHierarchy())
        return;
    const RectTransform& t = object.Transform();
    Affine2 matrix = parentMatrix * t.LocalMatrixInParent(parentRect);
    if (insideMask && matrix.B == 0 && matrix.C == 0) {
        matrix.Tx = std::round(matrix.Tx);
        matrix.Ty = std::round(matrix.Ty);
    }
    Rect rect = t.RectInParent(parentRect);
    uint32_t caps = object.Capabilities();
    if (caps & CapGraphic) {
        DrawContext context(list, matrix, clip);
        const bool seen = Overlaps(ScreenBox(matrix, rect), visible);
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* c = object.ComponentAt(i);
            if (!(c->Capabilities() & CapGraphic) || !c->Enabled())
                continue;
            auto* graphic = static_cast<Graphic*>(c);
            if (seen || !graphic->DrawsInsideRect())
                graphic->OnDraw(context);
        }
    }
    bool clips = false;
    if (caps & CapClip) {
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* c = object.ComponentAt(i);
            if ((c->Capabilities() & CapClip) && c->Enabled() && dynamic_cast<ClipRegion*>(c)->IsClipping()) {
                const Rect own = ScreenBox(matrix, rect);
                clip = clip ? Rect::Intersect(*clip, own) : own;
                clips = true;
                break;
            }
        }
    }
    const Rect childVisible = clip ? Rect::Intersect(visible, *clip) : visible;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        DrawTree(*object.Child(i), matrix, rect, clip, childVisible, clips, list);
}

void RaycastTree(Object& object, Vec2 point, std::optional<Rect> clip, Object*& hit) {
    if (!object.ActiveInHierarchy())
        return;
    uint32_t caps = object.Capabilities();
    if (caps & CapClip) {
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* c = object.ComponentAt(i);
            if ((c->Capabilities() & CapClip) && c->Enabled() && dynamic_cast<ClipRegion*>(c)->IsClipping()) {
                Rect own = object.Transform().ScreenRect();
                clip = clip ? Rect::Intersect(*clip, own) : own;
                break;
            }
        }
    }
    // Nothing below a mask can be hit outside it.
    if (clip && !clip->Contains(point))
        return;
    if (caps & CapGraphic) {
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* c = object.ComponentAt(i);
            if (!(c->Capabilities() & CapGraphic) || !c->Enabled())
                continue;
            auto* graphic = static_cast<Graphic*>(c);
            if (graphic->RaycastTarget && graphic->HitTest(point)) {
                hit = &object;
                break;
            }
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        RaycastTree(*object.Child(i), point, clip, hit);
}
} // namespace

void Scene::BuildDrawList(DrawList& list) {
    list.Clear();
    list.ViewportWidth = m_Display.Width;
    list.ViewportHeight = m_Display.Height;
    DrawTree(*m_Root, Affine2{}, Rect{}, std::nullopt, Rect{0, 0, m_Display.Width, m_Display.Height}, false,
             list);
    list.DropHidden();
}

Object* Scene::Raycast(Vec2 screenPoint) const {
    Object* hit = nullptr;
    RaycastTree(*m_Root, screenPoint, std::nullopt, hit);
    return hit;
}

void Scene::EndFrame() {
    m_Tasks.ResumeEndOfFrame();
    DestroyPending();
}

void Scene::QueueDestroy(Object& object) {
    assert(&object != m_Root.get() && "the scene root is not destroyed");
    m_DestroyObjects.emplace_back(&object);
}

void Scene::QueueDestroy(Component& component) {
    m_DestroyComponents.emplace_back(&component);
}

void Scene::DestroyPending() {
    // OnDestroy may release more; keep going until nothing is left.
    while (!m_DestroyObjects.empty() || !m_DestroyComponents.empty()) {
        auto components = std::move(m_DestroyComponents);
        m_DestroyComponents.clear();
        for (auto& handle : components) {
            Component* c = handle.Get();
            if (!c)
                continue;
            if (c->m_EnableCalled)
                c->RunDisable();
            m_Tasks.StopAll(c);
            if (c->m_Awoken) {
                c->m_Awoken = false;
                c->OnDestroy();
            }
            c->GetObject().RemoveComponentNow(*c);
        }
        auto objects = std::move(m_DestroyObjects);
        m_DestroyObjects.clear();
        for (auto& handle : objects) {
            Object* object = handle.Get();
            if (!object || !object->Parent())
                continue;
            object->TearDown();
            object->DetachFromParent(); // freed here
        }
    }
}

float Scene::RandomRange(float min, float max) {
    if (!(max > min))
        return min;
    return std::uniform_real_distribution<float>(min, max)(m_Random);
}

} // namespace engine
