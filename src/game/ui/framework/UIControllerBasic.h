// UIControllerBasic: the screen base, a component on the root of a screen template. Every
// screen enters and leaves the screen stack through its show and close protocols; screens
// override the virtual operations and call the base where they keep the protocol. The object
// work (visibility, drawing order, destruction) goes through ScreenHost: the screen's own object
// in the game, a recording stand-in in the stack's tests.
#pragma once

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "game/ui/framework/UITag.h"

#include <memory>

namespace game {

class UIController;

class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
    virtual void SetAsFirstSibling() = 0;
    virtual void SetAsLastSibling() = 0;
    // Destroys the object with the screen at the end of the frame.
    virtual void Destroy() = 0;
};

class UIControllerBasic : public engine::Component {
public:
    UIControllerBasic();
    // Cloning a screen copies its template settings; the clone has its own object and life.
    UIControllerBasic(const UIControllerBasic& other);
    ~UIControllerBasic() override;

    UITAG uiTag = UITAG::None;
    UIType uiType = UIType::Normal;
    bool isCache = true;

    virtual void Show();
    virtual void Close();
    virtual void OnPressBackButton();
    // Whether the back key reaches this screen when it is on top: pop-ups and stacked screens
    // take it; a normal screen only where it has a step to go back to.
    virtual bool TakesBackKey() const { return uiType == UIType::PopUp || uiType == UIType::StackedNormal; }
    // A key went down while this screen is on top (Escape is the back key, not this); true when
    // the screen used it, else the keyboard focus gets it.
    virtual bool OnKeyDown(engine::Key key) {
        (void)key;
        return false;
    }
    virtual void UpdatePage() {}
    virtual void UpdateWithResources() {}
    virtual void PlayUIAnimation(bool isShow);
    virtual void EndUIAnimation(bool isShow);

    void SetResourceUpdateFlag() { resourcesUpdateFlag = true; }
    void SwitchUIState(bool IsShow);
    bool IsShow() const;

    // The screen's frame tick (the frame loop ticks only active screens): the pending resource
    // update, then the screen's own per-frame work.
    void Tick(float deltaTime);

    // Reads "uiType" and "isCache"; screens read their fields after calling this.
    void Configure(engine::TemplateProperties& properties) override;

    void AttachHost(ScreenHost* host) { m_Host = host; }
    ScreenHost* Host() const { return m_Host; }
    // Expires when the screen is freed (at the end of the frame of its destruction); the stack
    // sees an expired screen as absent.
    std::weak_ptr<void> AliveToken() const { return m_Alive; }

protected:
    void Update() override { Tick(DeltaTime()); }
    // The screen's own frame tick.
    virtual void OnUpdate(float deltaTime) { (void)deltaTime; }
    UIController& Controller() const;

private:
    // The screen's own object as its host.
    class ObjectHost : public ScreenHost {
    public:
        explicit ObjectHost(UIControllerBasic& screen) : m_Screen(screen) {}
        void SetActive(bool active) override;
        bool IsActive() const override;
        void SetAsFirstSibling() override;
        void SetAsLastSibling() override;
        void Destroy() override;

    private:
        UIControllerBasic& m_Screen;
    };

    ObjectHost m_ObjectHost{*this};
    ScreenHost* m_Host = &m_ObjectHost;
    bool resourcesUpdateFlag = false;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

} // namespace game
