/*
 * Checks that engine contexts nest and stay separate. Constructing an EngineContext makes it the
 * one Current returns, and destroying it hands that role to a context that is still alive. The
 * tests change one context through its registry, resource store, loader or preferences, then look
 * for the effect in that context or for its absence in another. The order in which contexts are
 * built and destroyed is itself the input here, so moving a declaration changes what is checked.
 */
#include "engine/context/EngineContext.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace engine {
namespace {

// The tests register this type themselves, so finding it in a context shows that the registration
// was made there.
struct Marker : Component {};

TEST(EngineContextTest, TheInnermostLiveContextIsCurrentAndTheOuterOneReturnsAfterIt) {
    EngineContext outer;
    EXPECT_EQ(&EngineContext::Current(), &outer);
    {
        EngineContext inner;
        EXPECT_EQ(&EngineContext::Current(), &inner);
        EXPECT_NE(&inner.Resources(), &outer.Resources());
    }
    EXPECT_EQ(&EngineContext::Current(), &outer);

    // One made out of turn is unlinked where it sits.
    auto first = std::make_unique<EngineContext>();
    auto second = std::make_unique<EngineContext>();
    // At this point first sits between outer and second. Destroying it must leave second current,
    // and destroying second must then lead to outer and not to the freed first.
    first.reset();
    EXPECT_EQ(&EngineContext::Current(), second.get());
    second.reset();
    EXPECT_EQ(&EngineContext::Current(), &outer);
}

TEST(EngineContextTest, AFreshContextKnowsTheEngineTypesAndNothingAnotherContextAdded) {
    EngineContext first;
    first.Components().Register<Marker>("Marker");
    ASSERT_TRUE(first.Resources().Mount(std::string(PHONETALE_FIXTURES) + "/engine"));

    // Built while first is still alive and after it was changed, so state shared between contexts,
    // or copied from the enclosing one, would show up here.
    EngineContext fresh;
    EXPECT_NE(fresh.Components().Find("Image"), nullptr);
    EXPECT_NE(fresh.Components().Find("Text"), nullptr);
    EXPECT_EQ(fresh.Components().Find("Marker"), nullptr);
    EXPECT_FALSE(fresh.Resources().IsMounted());
}

TEST(EngineContextTest, ALoaderReadsTheStoreAndBuildsTheTypesOfItsOwnContext) {
    const std::string json = R"({"name": "Row", "components": [{"type": "Marker"}]})";
    EngineContext mounted;
    ASSERT_TRUE(mounted.Resources().Mount(std::string(PHONETALE_FIXTURES) + "/engine"));
    mounted.Components().Register<Marker>("Marker");
    Scene scene;
    EXPECT_TRUE(mounted.Templates().InstantiateText(json, "Row.json", scene.Root()));
    EXPECT_TRUE(mounted.Templates().Instantiate("Parts/Dot", scene.Root()));

    EngineContext empty;
    LogCapture quiet;
    // The text and the scene are the ones that just worked through mounted, so only the loader's
    // own context can account for the failure.
    const Result<Object*> unknownType = empty.Templates().InstantiateText(json, "Row.json", scene.Root());
    EXPECT_NE(unknownType.Error().find("unknown component type \"Marker\""), std::string::npos)
        << unknownType.Error();
    const Result<Object*> noFile = empty.Templates().Instantiate("Parts/Dot", scene.Root());
    EXPECT_NE(noFile.Error().find("no template"), std::string::npos) << noFile.Error();
}

TEST(EngineContextTest, AnInstalledPreferenceStoreThatGoesAwayLeavesTheInMemoryOne) {
    EngineContext context;
    PreferenceStore& memory = context.Preferences();
    memory.SetInt("Kept", 1);
    {
        // This store is destroyed at the end of the block with no call to uninstall it, so the
        // context has to stop pointing at it by itself.
        PreferenceStore installed;
        context.UsePreferences(&installed);
        EXPECT_EQ(&context.Preferences(), &installed);
        // The 2 goes to the installed store. Reading 1 at the end shows that the in-memory value
        // was neither overwritten nor lost meanwhile.
        context.Preferences().SetInt("Kept", 2);
    }
    EXPECT_EQ(&context.Preferences(), &memory);
    EXPECT_EQ(context.Preferences().GetInt("Kept"), 1);
}

} // namespace
} // namespace engine
