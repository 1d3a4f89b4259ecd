/*
 * Drives the screen controller with fake screens and checks which of them are visible, how they
 * are stacked and drawn, and which are asked to redraw. A fetch builds a screen through the
 * factory installed by the fixture and finds the same one again later; Show and Close then change
 * the stack, the sibling order and the visibility. The fakes write the calls they receive to one
 * shared journal, which is often cleared just before the step under test. Destroying a screen only
 * marks it, and EndFrame frees what was marked.
 */
#include "game/ui/framework/UIController.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

// A screen that records what the framework asks of it, on a host that records its object state.
class FakeScreen : public UIControllerBasic, public ScreenHost {
public:
    FakeScreen(std::vector<std::string>& journal, std::vector<FakeScreen*>& siblings)
        : m_Journal(journal), m_Siblings(siblings) {
        // The screen is its own host, so whatever the framework does to the object's state can be
        // read from the same fake.
        AttachHost(this);
        m_Siblings.push_back(this);
    }
    // The sibling list holds plain pointers, so a screen has to leave it before its memory goes.
    ~FakeScreen() override { std::erase(m_Siblings, this); }

    void UpdatePage() override { m_Journal.push_back(Name() + ".UpdatePage"); }
    void OnPressBackButton() override {
        m_Journal.push_back(Name() + ".Back");
        // The base handling still runs after the entry is written, and it is what closes the
        // screen on a back key.
        UIControllerBasic::OnPressBackButton();
    }
    void UpdateWithResources() override { m_Journal.push_back(Name() + ".Resources"); }

    void SetActive(bool active) override { m_Active = active; }
    bool IsActive() const override { return m_Active; }
    // The front of the list is drawn beneath the rest and the back on top. Erasing before
    // inserting keeps a screen from being listed twice.
    void SetAsFirstSibling() override {
        std::erase(m_Siblings, this);
        m_Siblings.insert(m_Siblings.begin(), this);
    }
    void SetAsLastSibling() override {
        std::erase(m_Siblings, this);
        m_Siblings.push_back(this);
    }
    // The object stays usable until EndFrame, so the controller may still hide or pop it in the
    // same frame.
    void Destroy() override { PendingDestroy = true; }

    // The name is worked out at each call because the controller assigns the tag only after the
    // factory has returned the screen.
    std::string Name() const { return std::string(UITagName(uiTag)); }
    bool PendingDestroy = false;

private:
    std::vector<std::string>& m_Journal;
    std::vector<FakeScreen*>& m_Siblings;
    bool m_Active = true; // templates are instantiated active; the controller hides them
};

class UIControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each case has its own controller; the one of the case before was destroyed.
        UIController::ResetStatus();
        // The fixture owns the screens through m_Screens and the controller receives bare
        // pointers. Each requested path is recorded, even for a tag without a template, so tests
        // can tell how often a screen was built.
        m_Controller.SetScreenFactory([this](UITAG tag, const std::string& path) -> UIControllerBasic* {
            m_Paths.push_back(path);
            if (tag == UITAG::Credits)
                return nullptr; // no template
            auto screen = std::make_unique<FakeScreen>(m_Journal, m_Siblings);
            screen->uiType = KindOf(tag);
            // Just these two pop-ups are uncached, which is what puts them in the release order.
            // Profile_Popup is a pop-up too, but a cached one.
            screen->isCache = tag != UITAG::TextPopup && tag != UITAG::ImagePopup;
            m_Screens.push_back(std::move(screen));
            return m_Screens.back().get();
        });
    }

    // Tags not listed here become StackedNormal, so Setting, Newsfeed and MessageList replace or
    // cover one another on the stack.
    static UIType KindOf(UITAG tag) {
        switch (tag) {
        case UITAG::Main:
        case UITAG::Loading:
            return UIType::Normal;
        case UITAG::PushNotification:
            return UIType::Standalone;
        case UITAG::TextPopup:
        case UITAG::ImagePopup:
        case UITAG::Profile_Popup:
            return UIType::PopUp;
        default:
            return UIType::StackedNormal;
        }
    }

    FakeScreen* Screen(UITAG tag) { return static_cast<FakeScreen*>(m_Controller.CreateUIController(tag)); }
    // Not usable for Credits, whose fetch gives null.
    FakeScreen* Shown(UITAG tag) {
        FakeScreen* screen = Screen(tag);
        screen->Show();
        return screen;
    }
    // The bottom of the stack comes first, so the last tag is the current screen.
    std::vector<UITAG> Stack() const {
        std::vector<UITAG> tags;
        for (UIControllerBasic* screen : m_Controller.StackFromBottom())
            tags.push_back(screen->uiTag);
        return tags;
    }
    // The end of the frame: objects marked for destruction go.
    void EndFrame() {
        // Pointers a test still holds to marked screens dangle after this.
        std::erase_if(m_Screens, [](const std::unique_ptr<FakeScreen>& s) { return s->PendingDestroy; });
    }

    UIController m_Controller;
    std::vector<std::string> m_Journal;
    std::vector<std::string> m_Paths;
    std::vector<FakeScreen*> m_Siblings;
    // Declared last and therefore destroyed first: the screens' destructors still write to
    // m_Siblings, which has to be alive then.
    std::vector<std::unique_ptr<FakeScreen>> m_Screens;
};

TEST_F(UIControllerTest, FetchingCreatesOnceFromTheTemplateAndNeverShows) {
    FakeScreen* first = Screen(UITAG::Newsfeed_SinglePost);
    EXPECT_EQ(Screen(UITAG::Newsfeed_SinglePost), first);
    // Two fetches leave a single path, so the second one did not reach the factory.
    EXPECT_EQ(m_Paths, std::vector<std::string>{"UIComponent/Newsfeed_SinglePost"});
    EXPECT_FALSE(first->IsShow());
    EXPECT_EQ(first->uiTag, UITAG::Newsfeed_SinglePost);
    first->Show();
    // A fetch of a visible screen must not hide it again.
    Screen(UITAG::Newsfeed_SinglePost);
    EXPECT_TRUE(first->IsShow());
}

TEST_F(UIControllerTest, AMissingTemplateFailsTheFetchWithALogLine) {
    engine::LogCapture capture;
    EXPECT_EQ(m_Controller.CreateUIController(UITAG::Credits), nullptr);
    // The failure leaves no entry in the cache.
    EXPECT_EQ(m_Controller.Cached(UITAG::Credits), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "UIController: could not create the screen Credits from the template "
                                 "UIComponent/Credits"));
    EXPECT_EQ(m_Controller.GetController<FakeScreen>(UITAG::Credits), nullptr);
}

TEST_F(UIControllerTest, ShowingTheTopScreenAgainDoesNothing) {
    Shown(UITAG::Main);
    Shown(UITAG::TextPopup);
    m_Journal.clear();
    Screen(UITAG::TextPopup)->Show();
    EXPECT_TRUE(m_Journal.empty());
    EXPECT_EQ(Stack(), (std::vector<UITAG>{UITAG::Main, UITAG::TextPopup}));
}

TEST_F(UIControllerTest, AStackedNormalScreenReplacesAnother) {
    FakeScreen* root = Shown(UITAG::Main);
    FakeScreen* a = Shown(UITAG::MessageList);
    m_Journal.clear();
    FakeScreen* b = Shown(UITAG::Newsfeed);
    EXPECT_FALSE(a->IsShow());
    EXPECT_TRUE(root->IsShow());
    // Only Main redraws; neither the replaced screen nor the new one receives an UpdatePage.
    EXPECT_EQ(m_Journal, std::vector<std::string>{"Main.UpdatePage"});
    EXPECT_EQ(Stack(), (std::vector<UITAG>{UITAG::Main, UITAG::Newsfeed}));
    EXPECT_TRUE(m_Controller.StackContain(UITAG::Newsfeed));
    EXPECT_FALSE(m_Controller.StackContain(UITAG::MessageList));

    // Closing it uncovers the root, which redraws twice.
    m_Journal.clear();
    b->Close();
    EXPECT_FALSE(b->IsShow());
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"Main.UpdatePage", "Main.UpdatePage"}));
    EXPECT_EQ(Stack(), std::vector<UITAG>{UITAG::Main});
}

TEST_F(UIControllerTest, APopUpKeepsTheScreenBelowVisibleAndDrawsOnTop) {
    FakeScreen* root = Shown(UITAG::Main);
    m_Journal.clear();
    FakeScreen* popup = Shown(UITAG::TextPopup);
    EXPECT_TRUE(root->IsShow());
    EXPECT_EQ(m_Journal, std::vector<std::string>{"Main.UpdatePage"});
    EXPECT_EQ(m_Siblings.back(), popup);
    m_Journal.clear();
    popup->Close();
    // One redraw of the screen below is enough here, since it stayed visible; closing a stacked
    // screen gives two.
    EXPECT_EQ(m_Journal, std::vector<std::string>{"Main.UpdatePage"});
    EXPECT_EQ(Stack(), std::vector<UITAG>{UITAG::Main});
}

TEST_F(UIControllerTest, ANormalScreenEmptiesTheStackAndGoesBeneath) {
    FakeScreen* banner = Shown(UITAG::PushNotification);
    FakeScreen* feed = Shown(UITAG::Newsfeed);
    FakeScreen* popup = Shown(UITAG::ImagePopup);
    // Main pops and hides both stacked screens. The banner is not on the stack, so it stays
    // visible.
    FakeScreen* root = Shown(UITAG::Main);
    EXPECT_FALSE(feed->IsShow());
    EXPECT_FALSE(popup->IsShow());
    EXPECT_TRUE(banner->IsShow());
    EXPECT_EQ(Stack(), std::vector<UITAG>{UITAG::Main});
    // Although built last, Main moves to the front of the list and is drawn beneath the others,
    // the banner included.
    EXPECT_EQ(m_Siblings.front(), root);

    // Closing the root leaves nothing on the stack and shows nothing else.
    root->Close();
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(root->IsShow());
    EXPECT_FALSE(feed->IsShow());
}

TEST_F(UIControllerTest, AStandaloneScreenStaysOffTheStack) {
    Shown(UITAG::Main);
    Shown(UITAG::Setting);
    FakeScreen* banner = Screen(UITAG::PushNotification);
    // Taken after the fetch, because building the banner already appends it to the siblings; only
    // the effect of Show is compared.
    const std::vector<FakeScreen*> order = m_Siblings;
    m_Journal.clear();
    banner->Show();
    EXPECT_TRUE(banner->IsShow());
    EXPECT_EQ(m_Siblings, order);
    EXPECT_FALSE(m_Controller.StackContain(UITAG::PushNotification));
    EXPECT_TRUE(m_Journal.empty());
    banner->Close();
    EXPECT_FALSE(banner->IsShow());
    // Showing the banner redrew nothing, but closing it redraws the top of the stack, here
    // Setting.
    EXPECT_EQ(m_Journal, std::vector<std::string>{"Setting.UpdatePage"});
    EXPECT_EQ(Stack(), (std::vector<UITAG>{UITAG::Main, UITAG::Setting}));
}

TEST_F(UIControllerTest, TheBackKeyReachesOnlyPopUpsAndStackedScreens) {
    m_Controller.Tick(true); // empty stack
    Shown(UITAG::Main);
    m_Controller.Tick(true);
    // Other entries are allowed in the journal at this point, so just the last one is checked for
    // a back call to Main.
    EXPECT_TRUE(m_Journal.empty() || m_Journal.back() != "Main.Back");
    EXPECT_EQ(Stack(), std::vector<UITAG>{UITAG::Main});

    Shown(UITAG::Setting);
    Shown(UITAG::Profile_Popup);
    m_Journal.clear();
    m_Controller.Tick(true);
    // Counted instead of compared as a whole, since closing the pop-up also makes the screen below
    // write entries. One key press closes one screen.
    EXPECT_EQ(std::count(m_Journal.begin(), m_Journal.end(), "Profile_Popup.Back"), 1);
    EXPECT_EQ(Stack(), (std::vector<UITAG>{UITAG::Main, UITAG::Setting}));
    m_Controller.Tick(false);
    EXPECT_EQ(Stack(), (std::vector<UITAG>{UITAG::Main, UITAG::Setting}));
    m_Controller.Tick(true);
    EXPECT_EQ(Stack(), std::vector<UITAG>{UITAG::Main});
}

TEST_F(UIControllerTest, TheReleaseOrderHoldsUncachedTagsOnceMostRecentLast) {
    Screen(UITAG::TextPopup);
    Screen(UITAG::Main);
    Screen(UITAG::ImagePopup);
    Screen(UITAG::TextPopup);
    // Main is cached and so absent. TextPopup was fetched first, but its second fetch moves it
    // behind ImagePopup without listing it twice.
    EXPECT_EQ(m_Controller.ReleaseOrder(), (std::vector<UITAG>{UITAG::ImagePopup, UITAG::TextPopup}));
}

TEST_F(UIControllerTest, PendingResourceUpdatesRunOnceOnTheNextTick) {
    m_Controller.ResourcesUpdate(); // empty stack: nothing
    FakeScreen* root = Shown(UITAG::Main);
    m_Controller.ResourcesUpdate();
    root->SetResourceUpdateFlag();
    m_Journal.clear();
    root->Tick(0.016f);
    // The first tick used up the pending update, so this one adds nothing.
    root->Tick(0.016f);
    EXPECT_EQ(m_Journal, std::vector<std::string>{"Main.Resources"});
}

TEST_F(UIControllerTest, ClearAllUIDestroysAtTheEndOfTheFrameAndARestartBuildsAnew) {
    FakeScreen* oldRoot = Shown(UITAG::Main);
    FakeScreen* oldFeed = Shown(UITAG::Newsfeed);
    m_Controller.ClearAllUI();
    // The cache is empty at once, which makes the next fetch build a new screen, while the old
    // objects live on until EndFrame.
    EXPECT_EQ(m_Controller.Cached(UITAG::Main), nullptr);
    EXPECT_EQ(Stack().size(), 2u); // the stack is left to the restart
    // The restart shows a fresh root in the same frame, which pops and hides the old screens.
    FakeScreen* newRoot = Shown(UITAG::Main);
    EXPECT_NE(newRoot, oldRoot);
    EXPECT_FALSE(oldFeed->IsShow());
    EndFrame();
    EXPECT_EQ(Stack(), std::vector<UITAG>{UITAG::Main});
    EXPECT_EQ(m_Controller.CheckCurrentUI(), newRoot);
}

TEST_F(UIControllerTest, ADestroyedTopScreenGetsNoUpdates) {
    Shown(UITAG::Main);
    m_Controller.ClearAllUI();
    EndFrame();
    // The stack still has an entry for the freed root, and the controller has to answer null for
    // it instead of touching the old object.
    EXPECT_EQ(m_Controller.CheckCurrentUI(), nullptr);
    m_Controller.UpdateCurrentUI();
    m_Controller.ResourcesUpdate();
    m_Controller.Tick(true);
    // No clearing was needed before this, because showing Main on an empty stack writes nothing
    // either.
    EXPECT_TRUE(m_Journal.empty());
}

TEST_F(UIControllerTest, ResetDataEmptiesEverything) {
    Shown(UITAG::Main);
    Screen(UITAG::TextPopup);
    m_Controller.ResetData();
    // Unlike ClearAllUI, this empties the stack together with the cache.
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(m_Controller.CachedScreens().empty());
    EXPECT_TRUE(m_Controller.ReleaseOrder().empty());
    EXPECT_EQ(m_Controller.GameMode(), GameMode::Normal);
}

TEST_F(UIControllerTest, ADelayedShowWaitsForTheEndOfTheFrame) {
    Shown(UITAG::Main);
    m_Controller.RegisterDelayShowUI(UITAG::Setting);
    // Registering does not even fetch the screen; it is built and shown when the end of the frame
    // runs.
    EXPECT_EQ(m_Controller.Cached(UITAG::Setting), nullptr);
    m_Controller.RunEndOfFrame();
    EXPECT_EQ(Stack(), (std::vector<UITAG>{UITAG::Main, UITAG::Setting}));
}

TEST_F(UIControllerTest, InterfaceScalingBlendsForShortDisplays) {
    // The height is 1600 / 1080, about 1.48 times the width, and gives the halfway blend; 1920 /
    // 1080, about 1.78, gives the full 1.
    EXPECT_EQ(UIController::InterfaceScalerMatch(1080, 1600, 1.0f), 0.5f);
    EXPECT_EQ(UIController::InterfaceScalerMatch(1080, 1920, 1.0f), 1.0f);
}

} // namespace
} // namespace game
