// Text: the label widget. Holds a UTF-8 text with optional rich-text markup and the layout
// settings; lays itself out on demand (cached until the text, a setting or its rectangle
// changes), reports its preferred size to the layout pass and draws its glyphs from the
// per-size atlases. After Layout() the label's lines, its character quads (upper left, upper
// right, lower right, lower left, in the label's local coordinates) and the font size used
// (best fit) are what the game reads; an emoji picture placed over the n-th drawn character
// uses Quads()[n].
#pragma once

#include "engine/render/Graphic.h"
#include "engine/scene/Layout.h"
#include "engine/text/TextLayout.h"

#include <string>
#include <vector>

namespace engine {

class Text : public Graphic, public LayoutElement {
public:
    Text();
    Text(const Text& other);

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);

    // Layout settings. Each setter marks the layout for redoing.
    const TextSettings& Settings() const { return m_Settings; }
    int FontSize() const { return m_Settings.FontSize; }
    void SetFontSize(int size);
    FontStyle Style() const { return m_Settings.Style; }
    void SetStyle(FontStyle style);
    void SetLineSpacing(float spacing);
    void SetAlignment(TextAnchor alignment);
    void SetRichText(bool enabled);
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool BestFit() const { return m_Settings.BestFit; }
    void SetBestFit(bool enabled);
    int BestFitMinSize() const { return m_Settings.MinSize; }
    int BestFitMaxSize() const { return m_Settings.MaxSize; }
    void SetBestFitMinSize(int size);
    void SetBestFitMaxSize(int size);
    // "…" at the end of the last line shown when the rest of the text does not fit.
    void SetEllipsis(bool enabled);
    // Multiplies the font size and the best-fit range when laying out and measuring (a
    // player's choice of text size); the settings keep the sizes as configured.
    float SizeScale() const { return m_SizeScale; }
    void SetSizeScale(float scale);
    // The settings the label lays out with: the configured ones at the size scale.
    TextSettings ScaledSettings() const;
    // Shifts everything laid out (a text field scrolls a long value this way).
    Vec2 ContentOffset() const { return m_ContentOffset; }
    void SetContentOffset(Vec2 offset);

    // Lays the text out in the current rectangle now (if anything changed) and returns it.
    const TextLayoutResult& Layout();
    const std::vector<TextLine>& Lines() { return Layout().Lines; }
    size_t LineCount() { return Layout().Lines.size(); }
    const std::vector<CharQuad>& Quads() { return Layout().Quads; }
    // The quads' corners, four per quad in quad order.
    std::vector<Vec2> Vertices();
    // The size laid out with (the best-fit size when best fit is on).
    int UsedFontSize() { return Layout().FontSize; }

    // Width with no wrapping; height when wrapped at the current width.
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    int LayoutPriority() const override { return 0; }

    void OnDraw(DrawContext& context) override;
    // Wrapped and truncated text stays inside its rectangle; overflowing text may leave it.
    bool DrawsInsideRect() const override {
        return m_Settings.HorizontalOverflow == HorizontalWrapMode::Wrap &&
               m_Settings.VerticalOverflow == VerticalWrapMode::Truncate;
    }
    void Configure(TemplateProperties& properties) override;
    // Tree dumps and the script driver's text expectations read the label's source text.
    void Describe(Description& out) const override {
        out.emplace_back("text", m_Text);
        if (m_SizeScale != 1)
            out.emplace_back("sizeScale", std::to_string(m_SizeScale));
    }

private:
    void Invalidate() { m_LayoutValid = false; }
    const ShapedText* Shaped() const;

    std::string m_Text;
    TextSettings m_Settings;
    float m_SizeScale = 1;
    // Caches: the shaping of the text (redone when the text or its markup changes) and the
    // layout (redone when the shaping, a setting or the rectangle changes).
    mutable ShapedText m_Shaped;
    mutable bool m_ShapedValid = false;
    TextLayoutResult m_Result;
    bool m_LayoutValid = false;
    Rect m_LaidOutRect;
    Vec2 m_ContentOffset;
    Color m_LaidOutColor;
    mutable float m_PreferredHeightWidth = -1;
    mutable float m_PreferredHeight = 0;
    mutable float m_PreferredWidth = -1;
};

} // namespace engine
