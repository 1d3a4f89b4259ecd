/*
 * Builds object trees from JSON templates and checks both the result and the fault messages. A
 * template names component types, fields and handlers as text, so the types are registered and the
 * fixture folder is mounted before anything is instantiated. Loading then binds fields to nodes by
 * path and looks for handlers on components up the tree. A fault returns an error and attaches
 * nothing to the parent.
 */
#include "engine/templates/TemplateLoader.h"

#include "engine/audio/Audio.h"
#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// A screen-like component: two bound fields and one tap handler.
class TestPanel : public Component {
public:
    // Filled from a node path in the template. A handle to a component type makes the loader look
    // for that component on the node, while a handle to Object takes the node itself.
    Handle<Button> OkButton;
    Handle<Object> OkDot;
    // Ordinary component state, which a clone copies along with the rest.
    int Clicks = 0;
    void OnClickOk() { ++Clicks; }
    // Ties each template key to its member. A key in the template's "fields" that is not named
    // here is reported as an unknown field.
    void Configure(TemplateProperties& properties) override {
        properties.Field("OkButton", OkButton);
        properties.Field("OkDot", OkDot);
    }
};

class TemplateLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both names are what the JSON refers to: the first in "type", the second in "onClick".
        // Registration has to come before loading, or the type is reported as unknown.
        context.Components().Register<TestPanel>("TestPanel").Handler("OnClickOk", &TestPanel::OnClickOk);
        ASSERT_TRUE(context.Resources().Mount(std::string(PHONETALE_FIXTURES) + "/engine"));
    }
    // Loads text that must fail and returns its message. Comparing the child count before and
    // after catches a half-built tree left under the root. The file name passed in is the prefix
    // the expected messages start with.
    std::string ErrorOf(std::string_view json) {
        LogCapture capture;
        size_t before = scene.Root().ChildCount();
        auto result = context.Templates().InstantiateText(json, "Test.json", scene.Root());
        EXPECT_FALSE(result) << json;
        EXPECT_EQ(scene.Root().ChildCount(), before) << "nothing is attached on a fault";
        return result.Error();
    }
    // A fresh context per case: no template, type or mount is left from another case.
    EngineContext context;
    // Declared after the context and therefore destroyed first, while the context still exists.
    Scene scene{{1080, 1920}};
};
} // namespace

TEST_F(TemplateLoaderTest, BuildsNodesComponentsIncludesFieldsAndHandlers) {
    auto result = context.Templates().Instantiate("UIComponent/Panel", scene.Root());
    ASSERT_TRUE(result) << result.Error();
    Object& panel = *result.Value();
    auto* screen = panel.GetComponent<TestPanel>();
    ASSERT_NE(screen, nullptr);
    Object* ok = panel.Find("Bar/Ok");
    ASSERT_NE(ok, nullptr);
    // The same path mechanism gives the Button here and the plain object for OkDot below.
    EXPECT_EQ(screen->OkButton.Get(), ok->GetComponent<Button>());
    Object* badge = panel.Find("Bar/Ok/Badge");
    ASSERT_NE(badge, nullptr) << "an include takes the including node's name";
    EXPECT_EQ(screen->OkDot.Get(), badge);
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(badge->GetComponent<Image>()->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(badge->Transform().SizeDelta, (Vec2{20, 20}));
    // Bar is stretched over the scene's full width of 1080.
    EXPECT_EQ(panel.Find("Bar")->Transform().ScreenRect(), (Rect{0, 0, 1080, 200}));

    // The button sits two levels below the panel, so this also shows the handler being found on an
    // ancestor.
    ok->GetComponent<Button>()->Press();
    EXPECT_EQ(screen->Clicks, 1);
    // Looked up by the template's short name and the field name; the result is the node, not the
    // Button the field holds.
    EXPECT_EQ(context.Templates().FindField("Panel", "OkButton"), ok);
    EXPECT_EQ(context.Templates().FindField("Panel", "Missing"), nullptr);

    // Clones keep working handlers: the handler is looked up from the clone.
    Object& copy = Instantiate(panel, scene.Root());
    EXPECT_EQ(copy.GetComponent<TestPanel>()->OkButton.Get(), copy.Find("Bar/Ok")->GetComponent<Button>())
        << "a copied field points into the copy";
    // Pressed after the original, whose count was 1 when it was cloned: the copy goes from 1 to 2
    // and the original stays at 1.
    copy.Find("Bar/Ok")->GetComponent<Button>()->Press();
    EXPECT_EQ(copy.GetComponent<TestPanel>()->Clicks, 2) << "copied count plus its own tap";
    EXPECT_EQ(screen->Clicks, 1) << "the original is not called";
}

TEST_F(TemplateLoaderTest, EveryFaultNamesTheFileAndTheJsonPath) {
    // A template text and the complete message it must produce.
    struct Case {
        const char* Json;
        const char* Error;
    };
    // In the messages "$" is the top node, and array entries are counted from 0. A fault inside an
    // included template carries that template's file name: LoopA is included from the test text,
    // but the cycle is reported where LoopB includes it again. The value 1e40 is a valid JSON
    // number but lies beyond the range of a float, about 3.4e38, so it is refused like a pair of
    // the wrong length.
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "Imag"}]})",
         R"(Test.json: $.components[0].type: unknown component type "Imag")"},
        {R"({"name": "A", "components": [{"type": "Image", "colour": "#fff"}]})",
         "Test.json: $.components[0].colour: unknown property"},
        {R"({"name": "A", "components": [{"type": "Image", "color": "#ggg000"}]})",
         R"(Test.json: $.components[0].color: expected a colour "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1)"},
        {R"({"name": "A", "children": [{"name": "B", "rect": {"sizeDelta": [1]}}]})",
         "Test.json: $.children[0].rect.sizeDelta: expected [x, y]"},
        {R"({"name": "A", "size": 3})", "Test.json: $.size: unknown node property"},
        {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"OkButton": "Nope"}}]})",
         R"(Test.json: $.components[0].fields.OkButton: no node at "Nope")"},
        {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"Extra": "Nope"}}]})",
         "Test.json: $.components[0].fields.Extra: unknown field"},
        {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"OkButton": ""}}]})",
         R"(Test.json: $.components[0].fields.OkButton: the node "A" has no component of the wanted type)"},
        {R"({"name": "A", "components": [{"type": "Button", "onClick": "OnNothing"}]})",
         R"(Test.json: $.components[0].onClick: no component up the tree offers the handler "OnNothing")"},
        {R"({"name": "A", "components": [{"type": "Image", "image": "Missing/Picture"}]})",
         R"(Test.json: $.components[0].image: no picture "Missing/Picture")"},
        {R"({"name": "A", "children": [{"include": "Parts/None"}]})",
         R"(Test.json: $.children[0].include: no template "Parts/None")"},
        {R"({"name": "A", "children": [{"include": "Parts/LoopA"}]})",
         R"(Parts/LoopB.json: $.children[0].include: include cycle through "Parts/LoopA")"},
        {R"({"name": "A", "children": [ 3 ]})", "Test.json: $.children[0]: expected a node object"},
        {R"({"name": "A", "rect": {"sizeDelta": [1e40, 0]}})",
         "Test.json: $.rect.sizeDelta: expected [x, y]"},
        {R"({"name": "A", "components": [{"type": "Image", "preserveAspect": 1}]})",
         "Test.json: $.components[0].preserveAspect: expected true or false"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.Json), c.Error);
    // Only the start is compared for malformed text, leaving the details after it open.
    EXPECT_TRUE(ErrorOf(R"({"name": "A", )").starts_with("Test.json: $: malformed JSON"));
    EXPECT_TRUE(ErrorOf("16E5100000 }").starts_with("Test.json: $: malformed JSON"))
        << "a number beyond range";
    // Well-formed JSON whose top value is not an object gets the same message as a wrong child
    // entry, with the path of the top node.
    EXPECT_EQ(ErrorOf("[]"), "Test.json: $: expected a node object");
}

TEST_F(TemplateLoaderTest, MissingTemplateIsAnErrorAndLogged) {
    // Must exist before the call, so that the line logged during it is captured.
    LogCapture capture;
    auto result = context.Templates().Instantiate("UIComponent/None", scene.Root());
    EXPECT_FALSE(result);
    // No file was found, so the message has no file name or JSON path in front; the log line adds
    // the "Template: " prefix.
    EXPECT_EQ(result.Error(), R"(no template "UIComponent/None")");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, R"(Template: no template "UIComponent/None")"));
}

TEST_F(TemplateLoaderTest, PicturesLoadAsPngAndSvg) {
    auto result = context.Templates().InstantiateText(
        R"({"name": "A", "children": [
              {"name": "P", "components": [{"type": "Image", "image": "Blue", "nativeSize": true}]},
              {"name": "S", "components": [{"type": "Image", "image": "Circle", "preserveAspect": true}]}]})",
        "Test.json", scene.Root());
    ASSERT_TRUE(result) << result.Error();
    auto* png = result.Value()->Find("P")->GetComponent<Image>();
    EXPECT_EQ(png->Picture.Size(), (Vec2{4, 4}));
    // The "nativeSize" property copied the picture's 4 x 4 size into the node's rectangle.
    EXPECT_EQ(result.Value()->Find("P")->Transform().SizeDelta, (Vec2{4, 4}));
    auto* svg = result.Value()->Find("S")->GetComponent<Image>();
    EXPECT_TRUE(svg->Picture.IsVector());
    // The vector picture's own size, which stays apart from the size of a texture made from it.
    EXPECT_EQ(svg->Picture.Size(), (Vec2{64, 64}));
    auto big = svg->Picture.TextureFor({256, 256});
    ASSERT_TRUE(big);
    EXPECT_EQ(big->Width(), 256) << "an SVG is rasterised at the size it is drawn";
    // Asking for the same size again returns the same texture object instead of drawing a new one.
    EXPECT_EQ(svg->Picture.TextureFor({256, 256}), big) << "and cached";
    LogCapture capture;
    // A picture that fails to load comes back as an invalid Sprite, which callers test with
    // IsValid.
    EXPECT_FALSE(context.Resources().LoadSprite("bad").IsValid());
}

namespace {
// Stands on the parent of the rows, so the handler lies outside the template that refers to it.
class RowList : public Component {
public:
    int Taps = 0;
    void OnRowTapped() { ++Taps; }
};
} // namespace

TEST_F(TemplateLoaderTest, InstancesAreIndependentAndHandlersMayLiveAboveThem) {
    context.Components().Register<RowList>("TestRowList").Handler("OnRowTapped", &RowList::OnRowTapped);
    LogCapture quiet;
    // The scene root carries no RowList, so the handler cannot be resolved. The search happens
    // while loading, and the fault shows up here instead of at the first tap.
    auto orphan = context.Templates().Instantiate("Parts/Row", scene.Root());
    EXPECT_FALSE(orphan);
    EXPECT_EQ(
        orphan.Error(),
        R"(Parts/Row.json: $.components[1].onClick: no component up the tree offers the handler "OnRowTapped")");

    Object& list = scene.Root().AddChild("List");
    // Has to be in place before the rows are instantiated, because their handlers are checked
    // against the parents at that moment.
    auto& rows = list.AddComponent<RowList>();
    auto first = context.Templates().Instantiate("Parts/Row", list);
    auto second = context.Templates().Instantiate("Parts/Row", list);
    ASSERT_TRUE(first && second) << first.Error() << second.Error();
    EXPECT_NE(first.Value(), second.Value());
    // Changes one row only; if both shared their transform data, the second would no longer read
    // 300 x 80.
    first.Value()->Transform().SizeDelta = {1, 1};
    EXPECT_EQ(second.Value()->Transform().SizeDelta, (Vec2{300, 80})) << "instances share nothing";
    second.Value()->GetComponent<Button>()->Press();
    // The press on the second row reaches the one list component above both rows.
    EXPECT_EQ(rows.Taps, 1);
    auto* sound = first.Value()->Find("Label")->GetComponent<AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Volume(), 1.f) << "volume from the template, clamped";
    EXPECT_EQ(sound->Clip.Name(), "Beep");
}
