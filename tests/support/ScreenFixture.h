// A screen built from its real template under a screen controller, in a scene of its own over a
// fresh engine context that holds the shipped assets and the game's component types: the set-up
// the screen tests share. A test names the screen's type and template; Screen() is the screen.
#pragma once

#include "engine/context/EngineContext.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLoader.h"
#include "game/GameScene.h"
#include "game/ui/framework/UIController.h"

#include <gtest/gtest.h>
#include <string>

namespace game::testing {

template <class T> class ScreenFixture : public ::testing::Test {
protected:
    explicit ScreenFixture(engine::Vec2 viewport = {1080, 1920}) : m_Scene(viewport) {}

    // Builds the template at path (a resource path such as "UIComponent/Message") under a
    // stretched "UIController" object with the screen controller, itself under parent (the
    // scene's root when none is given). Call it with ASSERT_NO_FATAL_FAILURE.
    void Build(const std::string& path, engine::Object* parent = nullptr) {
        UIController::ResetStatus();
        ASSERT_TRUE(m_Context.Resources().Mount(PHONETALE_DEFAULT_ASSETS));
        RegisterGameComponents(m_Context.Components());
        engine::Object& screens = (parent ? *parent : m_Scene.Root()).AddChild("UIController");
        screens.Transform().SetStretch();
        screens.AddComponent<UIController>();
        const engine::Result<engine::Object*> built = m_Context.Templates().Instantiate(path, screens);
        ASSERT_TRUE(built) << built.Error();
        m_Screen = built.Value()->template GetComponent<T>();
        ASSERT_NE(m_Screen, nullptr) << path << " holds no screen of the type asked for";
    }

    // Steps the scene at 60 frames a second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            m_Scene.Frame(1.0f / 60.0f);
    }

    T& Screen() const { return *m_Screen; }

    engine::EngineContext m_Context;
    engine::Scene m_Scene;

private:
    T* m_Screen = nullptr;
};

} // namespace game::testing
