// Text layout speed: a 2,000-character mixed Chinese/English paragraph with rich text laid out
// at a width of 713 (setting the text: markup, shaping, line breaks and layout), the same with
// the shaping kept (a width change), and a screen of 30 such labels given new texts and laid
// out in one frame. Glyph bitmaps and shaped segments are warm, as they are after the first
// frames of a screen. The counters report the atlas memory and the work done.
#include "engine/context/EngineContext.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/LayoutGroup.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace engine;

// 2,000 shown characters (tags not counted) of chat-like text with names in colour and bold.
std::string Paragraph(int variant = 0) {
    const std::string parts[] = {
        "今天早上我在捷運站旁邊的咖啡店遇見了<color=#0c85a8>Amy</color>，她說她剛從台南搬回台北。",
        "She works at a <b>design studio</b> now and stays late almost every day, ",
        "我們聊了半個小時，從大學時代的社團活動聊到最近看過的電影和想去旅行的地方，",
        "then she reminded me about <color=#e04050>next month's reunion</color> twice. ",
        "「下個月的同學會，你一定要來喔！」<b>她笑著說</b>。",
    };
    std::string text;
    int count = 0;
    for (int i = variant; count < 2000; ++i) {
        const std::string& part = parts[static_cast<size_t>(i) % 5];
        text += part;
        count += static_cast<int>(ParseRichText(part, true, FontStyle::Normal).Chars.size());
    }
    return text;
}

void Warm(Text& label) {
    label.Layout();
    // Rasterise every glyph once, as the first drawn frame does.
    FontLibrary* fonts = EngineContext::Current().Fonts();
    for (const GlyphSprite& sprite : label.Layout().Sprites)
        fonts->Face(sprite.Style).Atlas(label.UsedFontSize()).Get(sprite.Glyph);
    // And the drawable copies of the atlas pages.
    for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
        GlyphAtlas& atlas = fonts->Face(style).Atlas(label.UsedFontSize());
        for (size_t page = 0; page < atlas.Pages().size(); ++page)
            atlas.PageTexture(static_cast<int>(page));
    }
}

Object& AddLabel(Object& parent, const std::string& text) {
    Object& object = parent.AddChild("Label");
    object.Transform().SizeDelta = {713, 4000};
    Text& label = object.AddComponent<Text>();
    label.SetFontSize(40);
    label.SetVerticalOverflow(VerticalWrapMode::Overflow);
    label.SetText(text);
    return object;
}

void BM_LayoutParagraph(benchmark::State& state) {
    Scene scene({1080, 1920});
    Text& label = *AddLabel(scene.Root(), Paragraph()).GetComponent<Text>();
    Warm(label);
    const std::string texts[2] = {Paragraph(), Paragraph() + " "};
    size_t flip = 0;
    for (auto _ : state) {
        // A changed text: markup, shaping, breaks and layout all run again.
        label.SetText(texts[flip ^= 1]);
        benchmark::DoNotOptimize(label.Layout().Quads.data());
    }
    state.counters["chars"] =
        static_cast<double>(ParseRichText(texts[0], true, FontStyle::Normal).Chars.size());
    state.counters["lines"] = static_cast<double>(label.LineCount());
    state.counters["quads"] = static_cast<double>(label.Quads().size());
    state.counters["atlasKB"] = static_cast<double>(EngineContext::Current().Fonts()->AtlasBytes()) / 1024;
    state.counters["glyphs"] =
        static_cast<double>(EngineContext::Current().Fonts()->Face(FontStyle::Normal).Atlas(40).GlyphCount() +
                            EngineContext::Current().Fonts()->Face(FontStyle::Bold).Atlas(40).GlyphCount());
}
BENCHMARK(BM_LayoutParagraph)->Unit(benchmark::kMicrosecond);

void BM_RelayoutParagraphAtNewWidth(benchmark::State& state) {
    Scene scene({1080, 1920});
    Object& object = AddLabel(scene.Root(), Paragraph());
    Text& label = *object.GetComponent<Text>();
    Warm(label);
    float widths[2] = {713, 712};
    size_t flip = 0;
    for (auto _ : state) {
        object.Transform().SizeDelta = {widths[flip ^= 1], 4000};
        benchmark::DoNotOptimize(label.Layout().Quads.data());
    }
}
BENCHMARK(BM_RelayoutParagraphAtNewWidth)->Unit(benchmark::kMicrosecond);

void BM_ThirtyLabelsInOneFrame(benchmark::State& state) {
    Scene scene({1080, 1920});
    std::vector<Text*> labels;
    std::vector<std::string> texts[2];
    for (int i = 0; i < 30; ++i) {
        texts[0].push_back(Paragraph(i));
        texts[1].push_back(Paragraph(i) + "。");
        labels.push_back(AddLabel(scene.Root(), texts[0].back()).GetComponent<Text>());
        Warm(*labels.back());
    }
    size_t flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i]->SetText(texts[flip][i]);
        // The frame's layout pass, then the draw's layout of each label.
        RebuildLayout(scene.Root());
        for (Text* label : labels)
            benchmark::DoNotOptimize(label->Layout().Quads.data());
    }
    state.counters["atlasKB"] = static_cast<double>(EngineContext::Current().Fonts()->AtlasBytes()) / 1024;
}
BENCHMARK(BM_ThirtyLabelsInOneFrame)->Unit(benchmark::kMillisecond);

// The same screen re-laid out at a new width (a resize, a fitter change): the shaping and the
// break opportunities of each text are kept.
void BM_ThirtyLabelsAtNewWidthInOneFrame(benchmark::State& state) {
    Scene scene({1080, 1920});
    std::vector<Object*> objects;
    for (int i = 0; i < 30; ++i) {
        objects.push_back(&AddLabel(scene.Root(), Paragraph(i)));
        Warm(*objects.back()->GetComponent<Text>());
    }
    float widths[2] = {713, 700};
    size_t flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        for (Object* object : objects)
            object->Transform().SizeDelta = {widths[flip], 4000};
        RebuildLayout(scene.Root());
        for (Object* object : objects)
            benchmark::DoNotOptimize(object->GetComponent<Text>()->Layout().Quads.data());
    }
}
BENCHMARK(BM_ThirtyLabelsAtNewWidthInOneFrame)->Unit(benchmark::kMillisecond);

// The frame's layout pass over a column of 30 unchanged labels in a vertical group with a
// fitter: nothing is shaped or broken again, the group only places its children.
void BM_LayoutPassWithNothingChanged(benchmark::State& state) {
    Scene scene({1080, 1920});
    Object& column = scene.Root().AddChild("Column");
    column.Transform().SizeDelta = {713, 100};
    column.AddComponent<VerticalLayoutGroup>().ChildControlHeight = true;
    column.AddComponent<ContentSizeFitter>().VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 30; ++i)
        Warm(*AddLabel(column, Paragraph(i)).GetComponent<Text>());
    RebuildLayout(scene.Root());
    for (auto _ : state) {
        RebuildLayout(scene.Root());
        benchmark::DoNotOptimize(column.Transform().Height());
    }
}
BENCHMARK(BM_LayoutPassWithNothingChanged)->Unit(benchmark::kMicrosecond);

} // namespace
