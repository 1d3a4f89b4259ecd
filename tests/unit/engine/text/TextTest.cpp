// The label component: template properties, what it draws (one textured quad per glyph,
// tag colours under the label's alpha), and reports that follow changes of text and size.
#include "engine/text/Text.h"

#include "engine/context/EngineContext.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLoader.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Each test puts a Text component on a "Label" object in a new Scene, changes it through setters
// or its transform, and reads the result back from the scene's draw list or from the component.
// The tests call no layout step between a change and a read, so reports such as LineCount have to
// match the latest text, scale and rectangle by themselves. Widths are chosen just above a whole
// number of full-width characters, which makes the line counts exact. The last test builds the
// label from JSON instead and also expects a bad value to fail.
TEST(TextTest, DrawsOneQuadPerGlyphWithTagColoursUnderTheLabelAlpha) {
    Scene scene({400, 200});
    Object& object = scene.Root().AddChild("Label");
    object.Transform().SizeDelta = {400, 200};
    Text& text = object.AddComponent<Text>();
    text.SetText("<color=#ff000080>紅</color> 字");
    text.SetColor({0, 0, 1, 1});
    text.SetAlpha(0.5f);
    DrawList list;
    scene.BuildDrawList(list);
    // The space between the two characters gives no quad. Stopping here on a wrong count also
    // protects the vertex indices below.
    ASSERT_EQ(list.QuadCount(), 2u);
    const DrawVertex& tagged = list.Vertices[0];
    EXPECT_EQ(tagged.R, 255);
    EXPECT_EQ(tagged.B, 0);
    // The tag's alpha 0x80 is 128 and the label's 0.5 halves it to 64; the tolerance of 1 allows
    // for rounding to a byte.
    EXPECT_NEAR(tagged.A, 64, 1);
    // Each quad has four vertices, so index 4 is the first corner of the second glyph.
    const DrawVertex& plain = list.Vertices[4];
    EXPECT_EQ(plain.B, 255);
    EXPECT_NEAR(plain.A, 128, 1);
    EXPECT_GT(list.Vertices[0].U + list.Vertices[2].U, 0) << "textured from the atlas";
    ASSERT_FALSE(list.Batches.empty());
    EXPECT_NE(list.Batches[0].Texture, nullptr);
}

TEST(TextTest, ReportsFollowTheTextAndTheRectangle) {
    Scene scene({1000, 1000});
    Object& object = scene.Root().AddChild("Label");
    // Four characters of 40 take 160, so 161 holds four and the fifth wraps.
    object.Transform().SizeDelta = {161, 1000};
    Text& text = object.AddComponent<Text>();
    text.SetFontSize(40);
    text.SetText("一二三四五");
    EXPECT_EQ(text.LineCount(), 2u);
    // The preferred width is that of the unwrapped line, 5 * 40 = 200, even while the text stands
    // on two lines.
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 200);
    // This change goes through the transform, not the label, and the next line count must still
    // reflect it.
    object.Transform().SizeDelta = {201, 1000};
    EXPECT_EQ(text.LineCount(), 1u);
    text.SetText("一二三四五六");
    EXPECT_EQ(text.LineCount(), 2u);
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 240);
    EXPECT_EQ(text.Vertices().size(), 24u);
    // Vertices are laid out quad by quad: 5 * 4 = 20 is where the sixth quad begins.
    EXPECT_EQ(text.Vertices()[20], text.Quads()[5].Corners()[0]);
}

TEST(TextTest, ASizeScaleLaysOutLargerAndRewrapsWhileTheSettingsKeepTheirSizes) {
    Scene scene({1000, 1000});
    Object& object = scene.Root().AddChild("Label");
    object.Transform().SizeDelta = {201, 1000};
    Text& text = object.AddComponent<Text>();
    text.SetFontSize(40);
    text.SetText("一二三四五");
    const float height = text.PreferredHeight();
    ASSERT_EQ(text.LineCount(), 1u);
    text.SetSizeScale(1.3f);
    EXPECT_EQ(text.FontSize(), 40);
    EXPECT_EQ(text.UsedFontSize(), 52);
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 260);
    EXPECT_EQ(text.LineCount(), 2u) << "five characters of 52 no longer fit 201";
    // Two lines instead of one, each of them taller, give more than double the height.
    EXPECT_GT(text.PreferredHeight(), 2 * height);
    // A copy (a cloned bubble) keeps the scale; no scale or a bad one changes nothing.
    const Text copy(text);
    EXPECT_EQ(copy.SizeScale(), 1.3f);
    EXPECT_EQ(copy.ScaledSettings().FontSize, 52);
    // Zero is ignored, so the 52 from the scale of 1.3 stays in use.
    text.SetSizeScale(0);
    EXPECT_EQ(text.UsedFontSize(), 52);
    text.SetSizeScale(1);
    EXPECT_EQ(text.UsedFontSize(), 40);
    EXPECT_EQ(text.LineCount(), 1u);

    // Under best fit the range scales: the largest size that fits grows with it.
    object.Transform().SizeDelta = {1000, 1000};
    text.SetBestFit(true);
    text.SetBestFitMinSize(10);
    text.SetBestFitMaxSize(30);
    // Five characters fit easily in 1000, so the upper bound is used and the font size of 40 plays
    // no part.
    EXPECT_EQ(text.UsedFontSize(), 30);
    text.SetSizeScale(1.15f);
    // 30 * 1.15 is 34.5, which is used as 35.
    EXPECT_EQ(text.UsedFontSize(), 35);
}

TEST(TextTest, ReadsItsTemplateProperties) {
    Scene scene({1000, 1000});
    const char* json = R"({ "name": "Label", "components": [ { "type": "Text", "text": "<b>Hi</b>",
        "fontSize": 30, "fontStyle": "Bold", "alignment": "MiddleCenter", "lineSpacing": 1.2,
        "richText": false, "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow",
        "bestFit": true, "minSize": 12, "maxSize": 50, "color": "#0c85a8" } ] })";
    Result<Object*> result =
        EngineContext::Current().Templates().InstantiateText(json, "Label.json", scene.Root());
    ASSERT_TRUE(result) << result.Error();
    Text& text = *result.Value()->GetComponent<Text>();
    EXPECT_EQ(text.GetText(), "<b>Hi</b>");
    EXPECT_EQ(text.Style(), FontStyle::Bold);
    EXPECT_TRUE(text.BestFit());
    EXPECT_EQ(text.BestFitMinSize(), 12);
    EXPECT_EQ(text.BestFitMaxSize(), 50);
    EXPECT_EQ(text.Settings().Alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(text.Settings().RichText);
    EXPECT_EQ(text.Quads().size(), 9u) << "markup off: the tags show";

    const char* bad = R"({ "name": "Label", "components": [ { "type": "Text", "alignment": "Middle" } ] })";
    Result<Object*> fault =
        EngineContext::Current().Templates().InstantiateText(bad, "Bad.json", scene.Root());
    EXPECT_FALSE(fault);
    // The error has to name the property at fault, so that a template's author can find it.
    EXPECT_NE(fault.Error().find("alignment"), std::string::npos) << fault.Error();
}

} // namespace
} // namespace engine
