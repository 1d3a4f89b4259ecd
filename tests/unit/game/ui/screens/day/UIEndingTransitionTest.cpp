#include "game/ui/screens/day/UIEndingTransition.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "game/ui/framework/UIController.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// An ending screen with its six scene groups, three text labels, the labels and figures it
// sets, under a screen stack that cannot make the credits (their fetch is logged).
class UIEndingTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIController::ResetStatus();
        engine::Object& root = m_Scene.Root().AddChild("EndingTransition");
        m_Ending = &root.AddComponent<UIEndingTransition>();
        m_Ending->uiType = UIType::PopUp;
        for (auto* scene : {&m_Ending->CalenderScene, &m_Ending->DoorScene, &m_Ending->RoomScene,
                            &m_Ending->LobbyScene, &m_Ending->GateScene, &m_Ending->TrainScene})
            *scene = &root.AddChild("Scene");
        engine::Object& texts = root.AddChild("Texts");
        for (int i = 0; i < 3; ++i)
            texts.AddChild("Text").AddComponent<engine::Text>().Transform().SizeDelta = {900, 120};
        m_Ending->TextGroup = &texts;
        m_Ending->NextLabel = &root.AddChild("NextLabel");
        m_Ending->TextArrow = &root.AddChild("TextArrow");
        m_Ending->TextShade = &root.AddChild("TextShade");
        m_Ending->Elements["cat_box"] = &root.AddChild("cat_box");
        m_Ending->Elements["desk_object"] = &root.AddChild("desk_object");
        m_Ending->Elements["room_JC"] = &root.AddChild("room_JC");
        m_Ending->Awake();
        root.SetActive(false);
    }

    // One frame: the screen's tick and its tasks.
    void Frame(float seconds) { m_Scene.Frame(seconds); }
    bool Shown(const engine::Handle<engine::Object>& object) const { return object->ActiveSelf(); }
    bool Open() const { return m_Ending->GetObject().ActiveSelf(); }

    UIController m_Controller;
    engine::Scene m_Scene;
    UIEndingTransition* m_Ending = nullptr;
    engine::LogCapture m_Log;
};

TEST_F(UIEndingTransitionTest, ADoorAndTrainEndingPlaysTheDoorThenTheTrainThenLeaves) {
    EndingTableData row;
    row.DoorAvailable = true;
    row.TrainAvailable = true;
    row.NPC_JCVisible = true;
    row.ToyVisible = true;
    m_Ending->Play(row);
    EXPECT_TRUE(Open());
    EXPECT_EQ(m_Ending->CurrentState, EndingState::Door);
    EXPECT_TRUE(Shown(m_Ending->DoorScene));
    EXPECT_FALSE(Shown(m_Ending->TrainScene));
    EXPECT_TRUE(Shown(m_Ending->Elements["room_JC"]));
    EXPECT_FALSE(Shown(m_Ending->Elements["cat_box"]));
    EXPECT_FALSE(Shown(m_Ending->Elements["desk_object"]));

    m_Ending->OnClick(); // the door opens
    EXPECT_TRUE(m_Ending->IsOpenDoor);
    Frame(2.9f);
    m_Ending->OnClick(); // under three seconds: nothing
    EXPECT_EQ(m_Ending->CurrentState, EndingState::Door);
    Frame(0.2f);
    m_Ending->OnClick();
    EXPECT_EQ(m_Ending->CurrentState, EndingState::Train);
    EXPECT_TRUE(Shown(m_Ending->TrainScene));
    EXPECT_FALSE(Shown(m_Ending->DoorScene));
    // No train texts: the next tap, the wait being over, ends the sequence.
    Frame(0.1f);
    EXPECT_TRUE(Shown(m_Ending->NextLabel));
    EXPECT_FALSE(Shown(m_Ending->TextArrow));
    EXPECT_FALSE(Shown(m_Ending->TextShade));
    m_Ending->OnClick();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(m_Ending->EndingStates.empty());
    // It went on to the credits (which this stack cannot make).
    bool askedForCredits = false;
    for (const engine::LogLine& line : m_Log.Lines())
        askedForCredits |= line.Text.find("the screen Credits") != std::string::npos;
    EXPECT_TRUE(askedForCredits);
}

TEST_F(UIEndingTransitionTest, TheCalendarTurnsThenShowsItsTextsTwoSecondsApart) {
    EndingTableData row;
    row.CalenderAvailable = true;
    row.CalenderText = {13001, 13002};
    row.RoomAvailable = true;
    m_Ending->Play(row);
    Frame(0.1f);
    EXPECT_FALSE(Shown(m_Ending->NextLabel));
    EXPECT_TRUE(Shown(m_Ending->TextArrow));
    m_Ending->OnClick(); // tap 1 turns the page
    EXPECT_TRUE(m_Ending->IsNextDay);
    EXPECT_EQ(m_Ending->textIndex, 0);
    Frame(1.0f);
    m_Ending->OnClick();
    EXPECT_EQ(m_Ending->textIndex, 0);
    Frame(1.05f);
    m_Ending->OnClick();
    EXPECT_EQ(m_Ending->textIndex, 1);
    engine::Text* first = m_Ending->Texts[0];
    // As tall as its text; put with its top at the top of the text group, it rises its own
    // height over thirty steps (the first at once) while it fades in.
    const float height = first->Transform().Height();
    const float top = m_Ending->TextGroup->Transform().Height() / 2;
    EXPECT_NEAR(height, first->PreferredHeight() + UIEndingTransition::kTextGap, 1e-3);
    EXPECT_NEAR(first->Transform().LocalPosition().Y, top - height / 2 + height / 30, 1e-3);
    for (int i = 0; i < 45; ++i)
        Frame(0.05f);
    EXPECT_NEAR(first->Transform().LocalPosition().Y, top + height / 2, 1e-3);
    EXPECT_NEAR(first->GetColor().A, 1.2f, 1e-4);
    m_Ending->OnClick();
    EXPECT_EQ(m_Ending->textIndex, 2);
    Frame(0.1f);
    EXPECT_TRUE(Shown(m_Ending->NextLabel));
    EXPECT_FALSE(Shown(m_Ending->TextArrow));
    m_Ending->OnClick(); // within two seconds of the second text: nothing
    EXPECT_EQ(m_Ending->CurrentState, EndingState::Calender);
    Frame(2.0f);
    m_Ending->OnClick();
    EXPECT_EQ(m_Ending->CurrentState, EndingState::Room);
    // The next scene starts with every label cleared; the row's lists are untouched.
    EXPECT_FLOAT_EQ(first->GetColor().A, 0.0f);
    EXPECT_EQ(m_Ending->CacheData.CalenderText, (std::vector<std::int32_t>{13001, 13002}));
}

TEST_F(UIEndingTransitionTest, TheGateKeepsWhatThePreviousSceneLeftAndIgnoresTaps) {
    EndingTableData row;
    row.LobbyAvailable = true;
    row.LobbyText = {13003};
    row.GateAvailable = true;
    m_Ending->Play(row);
    Frame(0.1f);
    m_Ending->OnClick();
    Frame(2.1f);
    m_Ending->OnClick();
    EXPECT_EQ(m_Ending->CurrentState, EndingState::Gate);
    EXPECT_EQ(m_Ending->Strings, (std::vector<std::int32_t>{13003}));
    EXPECT_EQ(m_Ending->textIndex, 1);
    Frame(3.0f);
    m_Ending->OnClick();
    EXPECT_EQ(m_Ending->CurrentState, EndingState::Gate);
    EXPECT_FALSE(Shown(m_Ending->NextLabel));
    EXPECT_FALSE(Shown(m_Ending->TextShade));
}

} // namespace
} // namespace game
