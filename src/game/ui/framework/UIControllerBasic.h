// UIControllerBasic: the screen base. Every screen enters and leaves the screen stack through
// its show and close protocols; screens override the virtual operations and call the base where
// they keep the protocol. The screen's object (visibility, drawing order, destruction) is reached
// through ScreenHost, so the protocol itself does not depend on the widget tree.
#pragma once

#include "game/ui/framework/UITag.h"

#include <memory>

namespace game {

class UIController;

// The object that carries a screen: the screen template's root in the game.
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

class UIControllerBasic {
public:
    UIControllerBasic();
    virtual ~UIControllerBasic();
    UIControllerBasic(const UIControllerBasic&) = delete;
    UIControllerBasic& operator=(const UIControllerBasic&) = delete;

    UITAG uiTag = UITAG::None;
    UIType uiType = UIType::Normal;
    bool isCache = true;

    virtual void Show();
    virtual void Close();
    virtual void OnPressBackButton();
    virtual void UpdatePage() {}
    virtual void UpdateWithResources() {}
    virtual void PlayUIAnimation(bool isShow);
    virtual void EndUIAnimation(bool isShow);

    void SetResourceUpdateFlag() { resourcesUpdateFlag = true; }
    void SwitchUIState(bool IsShow);
    bool IsShow() const;

    // The screen's frame tick, run by the frame loop only while the screen is active: the
    // pending resource update, then the screen's own tick.
    void Tick(float deltaTime);

    // Set by the controller (or the template loader) when the screen is created.
    void AttachHost(ScreenHost* host) { m_Host = host; }
    ScreenHost* Host() const { return m_Host; }
    // Expires when the screen object is deleted (at the end of the frame of its destruction),
    // after which the stack sees it as absent.
    std::weak_ptr<void> AliveToken() const { return m_Alive; }

protected:
    // The screen's own frame tick (screens with per-frame work override it).
    virtual void Update(float deltaTime) { (void)deltaTime; }
    UIController& Controller() const;

private:
    ScreenHost* m_Host = nullptr;
    bool resourcesUpdateFlag = false;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

} // namespace game
