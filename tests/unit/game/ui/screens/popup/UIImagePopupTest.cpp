/*
 * Steps an image popup's opening animation frame by frame and checks the picture's place, size and
 * opacity. Each test calls Show with the tapped picture and then runs scene frames of a sixtieth
 * of a second. Show itself places the first step, so the starting state is checked before a frame
 * runs. The fixture's helpers read the values back from the live widgets.
 */
#include "game/ui/screens/popup/UIImagePopup.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Image.h"
#include "game/ui/framework/UIController.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// An image popup whose picture rests at the screen's centre, and a tapped picture below left.
class UIImagePopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the controller's shared state after m_Controller is built, since the fixture's
        // members exist before SetUp runs.
        UIController::ResetStatus();
        engine::Object& root = m_Scene.Root().AddChild("ImagePopup");
        root.Transform().SetStretch();
        m_Popup = &root.AddComponent<UIImagePopup>();
        m_Popup->uiType = UIType::PopUp;
        engine::Object& background = root.AddChild("Background");
        background.Transform().SetStretch();
        m_Popup->Background = &background.AddComponent<engine::Image>();
        m_Popup->MessageImage = &root.AddChild("MessageImage").AddComponent<engine::Image>();
        engine::Object& from = m_Scene.Root().AddChild("Picture");
        // Off centre on both axes, so start and rest differ in X and in Y: 256 right of and above
        // (-300, -500) is (-44, -244), while the picture rests at the centre.
        from.Transform().AnchoredPosition = {-300, -500};
        m_From = &from.AddComponent<engine::Image>();
        root.SetActive(false);
        m_Scene.Frame(1.f / 60.f);
    }

    // World positions, because the popup's picture and the tapped one have different parents.
    engine::Vec3 ImageAt() const { return WorldPosition(m_Popup->MessageImage->GetObject()); }
    float Scale() const { return m_Popup->MessageImage->Transform().LocalScale.X; }
    float ImageAlpha() const { return m_Popup->MessageImage->GetColor().A; }
    float BackgroundAlpha() const { return m_Popup->Background->GetColor().A; }

    UIController m_Controller;
    engine::Scene m_Scene;
    UIImagePopup* m_Popup = nullptr;
    engine::Image* m_From = nullptr;
};

TEST_F(UIImagePopupTest, TheOpeningGrowsFromBesideTheTappedPictureWhileFadingIn) {
    // Read before Show, which moves the picture away from its resting place at once.
    const engine::Vec3 rest = ImageAt();
    const engine::Vec3 from = WorldPosition(m_From->GetObject());
    m_Popup->Show(*m_From);
    // The first step runs at once: half size, 256 right of and above the tapped picture, unseen.
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    EXPECT_NEAR(ImageAt().X, from.X + 256, 1e-3);
    EXPECT_NEAR(ImageAt().Y, from.Y + 256, 1e-3);
    EXPECT_NEAR(ImageAlpha(), 0.0f, 1e-6);
    EXPECT_NEAR(BackgroundAlpha(), 0.0f, 1e-6);
    for (int frame = 0; frame < 10; ++frame)
        m_Scene.Frame(1.f / 60.f);
    // Ten motion steps: full opacity, two thirds of the way (t = 9/15 placed on the tenth).
    EXPECT_NEAR(ImageAlpha(), 1.0f, 1e-5);
    EXPECT_NEAR(BackgroundAlpha(), 1.0f, 1e-5);
    // Sixteen frames in all: by then the motion has ended at full size on the resting place, and
    // the fade that finished earlier holds.
    for (int frame = 0; frame < 6; ++frame)
        m_Scene.Frame(1.f / 60.f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_NEAR(ImageAt().X, rest.X, 1e-3);
    EXPECT_NEAR(ImageAt().Y, rest.Y, 1e-3);
    EXPECT_NEAR(ImageAlpha(), 1.0f, 1e-5);
}

TEST_F(UIImagePopupTest, TheStartOffsetIsInLayoutUnitsOfAScaledInterface) {
    // A 450-pixel-wide window shows the 1080-unit interface at 450/1080.
    const float scale = 450.f / 1080.f;
    // Set before the tapped picture's position is read, so that both sides of the comparison are
    // scaled: 256 units become 256 * 450 / 1080, about 106.7.
    m_Scene.Root().Transform().LocalScale = {scale, scale, 1};
    const engine::Vec3 from = WorldPosition(m_From->GetObject());
    m_Popup->Show(*m_From);
    EXPECT_NEAR(ImageAt().X, from.X + 256 * scale, 1e-2);
    EXPECT_NEAR(ImageAt().Y, from.Y + 256 * scale, 1e-2);
}

TEST_F(UIImagePopupTest, EveryOpeningFadesInFromTransparentToTheTemplatesOpacities) {
    // A see-through backdrop, as the template has it.
    m_Popup->Background->SetAlpha(0.9f);
    const engine::Vec3 rest = ImageAt();
    for (int opening = 0; opening < 3; ++opening) {
        if (opening == 1) // moved meanwhile: the resting place stays the first one
            m_Popup->MessageImage->Transform().AnchoredPosition = {40, 40};
        m_Popup->Show(*m_From);
        EXPECT_NEAR(ImageAlpha(), 0.0f, 1e-6) << "opening " << opening;
        EXPECT_NEAR(BackgroundAlpha(), 0.0f, 1e-6) << "opening " << opening;
        // Five of the fade's ten frames bring the picture to 5/10 of its opacity.
        for (int frame = 0; frame < 5; ++frame)
            m_Scene.Frame(1.f / 60.f);
        EXPECT_NEAR(ImageAlpha(), 0.5f, 1e-5) << "half way through the fade, opening " << opening;
        for (int frame = 0; frame < 12; ++frame)
            m_Scene.Frame(1.f / 60.f);
        EXPECT_NEAR(ImageAlpha(), 1.0f, 1e-5) << "opening " << opening;
        EXPECT_NEAR(BackgroundAlpha(), 0.9f, 1e-5) << "opening " << opening;
        // From the second opening on, a picture that settled at the shifted position would be off
        // by 40 here.
        EXPECT_NEAR(ImageAt().X, rest.X, 1e-3);
        m_Popup->Close();
        m_Scene.Frame(1.f / 60.f);
    }
}

} // namespace
} // namespace game
