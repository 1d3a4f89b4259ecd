/*
 * Keeps a label's text and settings and turns them into positioned glyphs on demand, through a
 * chain of caches. Setters drop the caches their value affects; the next request parses and shapes
 * the text if needed, then lays it out in the current rectangle. Shaping is independent of the
 * font size, so size, alignment and overflow changes reuse it, while the text, style and markup
 * switch force it again. Preferred sizes have their own caches and share the shaped text with the
 * layout. Drawing fetches the layout first, then places atlas bitmaps at the screen size and
 * applies the label's colour.
 */
#include "engine/text/Text.h"

#include "engine/context/EngineContext.h"
#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr Color kDefaultTextColor{50 / 255.f, 50 / 255.f, 50 / 255.f, 1};
}

Text::Text() {
    SetColor(kDefaultTextColor);
}

// The caches are left out, so a copy shapes and lays out its text on first use instead of sharing
// results with the source.
Text::Text(const Text& other)
    : Graphic(other), LayoutElement(other), m_Text(other.m_Text), m_Settings(other.m_Settings),
      m_SizeScale(other.m_SizeScale) {}

void Text::SetText(std::string text) {
    if (text == m_Text)
        return;
    m_Text = std::move(text);
    m_ShapedValid = false;
    // Minus one marks both measurements as unknown; a real width is not negative, so it cannot be
    // mistaken for a cached value.
    m_PreferredWidth = m_PreferredHeightWidth = -1;
    Invalidate();
}

// Reshape is true for settings that change which characters appear or which face shapes them. The
// others work on advances in em, which stay valid at any size. Setting an equal value returns
// early and keeps every cache.
#define PHONETALE_TEXT_SETTER(Name, Field, Type, Reshape)                                                    \
    void Text::Name(Type value) {                                                                            \
        if (m_Settings.Field == value)                                                                       \
            return;                                                                                          \
        m_Settings.Field = value;                                                                            \
        if (Reshape)                                                                                         \
            m_ShapedValid = false;                                                                           \
        m_PreferredWidth = m_PreferredHeightWidth = -1;                                                      \
        Invalidate();                                                                                        \
    }
PHONETALE_TEXT_SETTER(SetFontSize, FontSize, int, false)
PHONETALE_TEXT_SETTER(SetStyle, Style, FontStyle, true)
PHONETALE_TEXT_SETTER(SetLineSpacing, LineSpacing, float, false)
PHONETALE_TEXT_SETTER(SetAlignment, Alignment, TextAnchor, false)
PHONETALE_TEXT_SETTER(SetRichText, RichText, bool, true)
PHONETALE_TEXT_SETTER(SetHorizontalOverflow, HorizontalOverflow, HorizontalWrapMode, false)
PHONETALE_TEXT_SETTER(SetVerticalOverflow, VerticalOverflow, VerticalWrapMode, false)
PHONETALE_TEXT_SETTER(SetBestFit, BestFit, bool, false)
PHONETALE_TEXT_SETTER(SetBestFitMinSize, MinSize, int, false)
PHONETALE_TEXT_SETTER(SetBestFitMaxSize, MaxSize, int, false)
PHONETALE_TEXT_SETTER(SetEllipsis, Ellipsis, bool, false)
#undef PHONETALE_TEXT_SETTER

void Text::SetSizeScale(float scale) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // scales.
    if (!(scale > 0) || scale == m_SizeScale)
        return;
    m_SizeScale = scale;
    // The shaped text is kept: its advances are in em and the scale enters later, through
    // ScaledSettings.
    m_PreferredWidth = m_PreferredHeightWidth = -1;
    Invalidate();
}

// Layout and both measurements go through here, so they agree on the size. With a scale of 1.25, a
// font size of 15 becomes 18.75 and rounds to 19; the result is held at 1 or more so that a small
// scale cannot reach size zero.
TextSettings Text::ScaledSettings() const {
    TextSettings settings = m_Settings;
    if (m_SizeScale == 1)
        return settings;
    const auto scaled = [this](int size) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * m_SizeScale)));
    };
    settings.FontSize = scaled(settings.FontSize);
    settings.MinSize = scaled(settings.MinSize);
    settings.MaxSize = scaled(settings.MaxSize);
    return settings;
}

void Text::SetContentOffset(Vec2 offset) {
    if (offset == m_ContentOffset)
        return;
    m_ContentOffset = offset;
    // The offset moves the finished layout without changing its extent, so the preferred sizes
    // stay cached.
    Invalidate();
}

// Returns null while there is no font library, leaving the cache flag as it was. Otherwise the
// pointer refers to the member cache, whose contents are replaced by the next reshape.
const ShapedText* Text::Shaped() const {
    FontLibrary* fonts = EngineContext::Current().Fonts();
    if (!fonts)
        return nullptr;
    if (!m_ShapedValid) {
        // Parsing has to come first: it fills the Text part of m_Shaped, which the shaping step
        // then works from.
        ParseRichText(m_Text, m_Settings.RichText, m_Settings.Style, m_Shaped.Text);
        ShapeParsedText(*fonts, m_Shaped);
        m_ShapedValid = true;
    }
    return &m_Shaped;
}

const TextLayoutResult& Text::Layout() {
    const Rect rect = Transform().GetRect();
    // The whole rectangle is compared, not just its size, because the resulting positions include
    // its X and Y.
    if (m_LayoutValid && rect == m_LaidOutRect)
        return m_Result;
    m_LaidOutRect = rect;
    m_LayoutValid = true;
    const ShapedText* shaped = Shaped();
    if (!shaped) {
        m_Result = {};
        return m_Result;
    }
    // Colours are applied when drawing (a fade must not redo the layout): the layout only
    // records which characters have a colour tag.
    TextSettings settings = ScaledSettings();
    // White leaves the alpha of colour tags unchanged in the layout, so OnDraw can multiply in the
    // label's current alpha exactly once.
    settings.Tint = Color::White();
    const Rect shifted{rect.X + m_ContentOffset.X, rect.Y + m_ContentOffset.Y, rect.Width, rect.Height};
    TextLayout(*EngineContext::Current().Fonts()).Layout(*shaped, settings, shifted, m_Result);
    return m_Result;
}

std::vector<Vec2> Text::Vertices() {
    std::vector<Vec2> vertices;
    vertices.reserve(Quads().size() * 4);
    for (const CharQuad& quad : Quads()) {
        const std::array<Vec2, 4> corners = quad.Corners();
        vertices.insert(vertices.end(), corners.begin(), corners.end());
    }
    return vertices;
}

float Text::PreferredWidth() const {
    // Measured at the configured font size times the scale, even with best fit on; the size picked
    // by best fit plays no part here.
    if (m_PreferredWidth < 0) {
        const ShapedText* shaped = Shaped();
        m_PreferredWidth =
            shaped ? TextLayout(*EngineContext::Current().Fonts()).PreferredWidth(*shaped, ScaledSettings())
                   : 0;
    }
    return m_PreferredWidth;
}

float Text::PreferredHeight() const {
    const float width = Transform().GetRect().Width;
    // The width doubles as the cache key, since wrapping depends on it: a label resized from 200
    // to 150 units measures again, while a change of height alone does not.
    if (m_PreferredHeightWidth != width) {
        const ShapedText* shaped = Shaped();
        m_PreferredHeight = shaped ? TextLayout(*EngineContext::Current().Fonts())
                                         .PreferredHeight(*shaped, ScaledSettings(), width)
                                   : 0;
        m_PreferredHeightWidth = width;
    }
    return m_PreferredHeight;
}

namespace {
// The local rectangle whose screen image is a whole-pixel box of the bitmap's size, placed at
// the pixel nearest to where the layout put the glyph.
Rect SnapToPixels(const Affine2& matrix, const Rect& local, int pixelWidth, int pixelHeight) {
    // Inverts only the scale and translation of the matrix, so the caller must make sure there is
    // no rotation or skew and that A and D are not zero. With A = 1.5 and Tx = 10, a local X of
    // 3.1 lands at 14.65, rounds to 15 and maps back to about 3.33; a 12-pixel bitmap becomes 8
    // units wide.
    const Vec2 corner = matrix.Apply({local.X, local.Y});
    const float left = std::round(corner.X), bottom = std::round(corner.Y);
    return {(left - matrix.Tx) / matrix.A, (bottom - matrix.Ty) / matrix.D,
            static_cast<float>(pixelWidth) / matrix.A, static_cast<float>(pixelHeight) / matrix.D};
}
} // namespace

void Text::OnDraw(DrawContext& context) {
    // Runs before the visibility test below, so a fully transparent label still has an up-to-date
    // layout.
    const TextLayoutResult& result = Layout();
    const Color color = DrawColor();
    if (result.Sprites.empty() || color.A * context.Alpha <= 0)
        return;
    FontLibrary* fonts = EngineContext::Current().Fonts();
    // Glyphs are rasterised at the size they cover on screen.
    const int pixelSize = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(result.FontSize) * context.PixelScale())));
    // Converts bitmap pixels back to local units. Font size 20 at a pixel scale of 1.5 uses the
    // 30-pixel atlas, and each of its pixels covers two thirds of a unit.
    const float unitsPerPixel = static_cast<float>(result.FontSize) / static_cast<float>(pixelSize);
    // Indexed by the numeric value of FontStyle, so the order must stay Normal, then Bold.
    GlyphAtlas* atlases[2] = {&fonts->Face(FontStyle::Normal).Atlas(pixelSize),
                              &fonts->Face(FontStyle::Bold).Atlas(pixelSize)};
    // An unrotated label draws each glyph bitmap on whole screen pixels, one texel per pixel:
    // sampled between pixels a small glyph loses its edge rows (a full stop turns into a dash).
    // The renderers copy such quads texel for texel, the software one and a GPU alike.
    const Affine2& matrix = context.Matrix();
    const bool snap = matrix.B == 0 && matrix.C == 0 && matrix.A > 0 && matrix.D > 0;
    for (const GlyphSprite& sprite : result.Sprites) {
        GlyphAtlas& atlas = *atlases[static_cast<int>(sprite.Style)];
        const AtlasGlyph& glyph = atlas.Get(sprite.Glyph);
        // Glyphs without ink have no bitmap to draw.
        if (glyph.Width <= 0 || glyph.Height <= 0)
            continue;
        const TextureRef& texture = atlas.PageTexture(glyph.Page);
        if (!texture)
            continue;
        const float w = static_cast<float>(glyph.Width) * unitsPerPixel,
                    h = static_cast<float>(glyph.Height) * unitsPerPixel;
        // Y grows upwards: Top is the distance from the baseline to the upper edge, and taking off
        // the height gives the lower edge the rectangle starts from.
        Rect local{sprite.Pen.X + static_cast<float>(glyph.Left) * unitsPerPixel,
                   sprite.Pen.Y + static_cast<float>(glyph.Top) * unitsPerPixel - h, w, h};
        if (snap)
            local = SnapToPixels(matrix, local, glyph.Width, glyph.Height);
        const float pw = static_cast<float>(texture->Width()), ph = static_cast<float>(texture->Height());
        // Texture coordinates are fractions of the page: a glyph at X = 64 on a page 256 wide
        // starts at 0.25.
        Rect uv{static_cast<float>(glyph.X) / pw, static_cast<float>(glyph.Y) / ph,
                static_cast<float>(glyph.Width) / pw, static_cast<float>(glyph.Height) / ph};
        Color tint = color;
        // A tag replaces the label's colour but is still multiplied by its alpha, so tagged
        // characters fade with the rest.
        if (sprite.Tagged) {
            tint = sprite.Tint.ToColor();
            tint.A *= color.A;
        }
        context.AddQuad(texture, local, uv, tint);
    }
}

void Text::Configure(TemplateProperties& properties) {
    Graphic::Configure(properties);
    properties.Read("text", m_Text);
    properties.Read("fontSize", m_Settings.FontSize);
    properties.ReadEnum("fontStyle", m_Settings.Style,
                        {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
    properties.Read("lineSpacing", m_Settings.LineSpacing);
    properties.ReadEnum("alignment", m_Settings.Alignment,
                        {{"UpperLeft", TextAnchor::UpperLeft},
                         {"UpperCenter", TextAnchor::UpperCenter},
                         {"UpperRight", TextAnchor::UpperRight},
                         {"MiddleLeft", TextAnchor::MiddleLeft},
                         {"MiddleCenter", TextAnchor::MiddleCenter},
                         {"MiddleRight", TextAnchor::MiddleRight},
                         {"LowerLeft", TextAnchor::LowerLeft},
                         {"LowerCenter", TextAnchor::LowerCenter},
                         {"LowerRight", TextAnchor::LowerRight}});
    properties.Read("richText", m_Settings.RichText);
    properties.ReadEnum("horizontalOverflow", m_Settings.HorizontalOverflow,
                        {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    properties.ReadEnum("verticalOverflow", m_Settings.VerticalOverflow,
                        {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
    properties.Read("bestFit", m_Settings.BestFit);
    properties.Read("minSize", m_Settings.MinSize);
    properties.Read("maxSize", m_Settings.MaxSize);
    properties.Read("ellipsis", m_Settings.Ellipsis);
    // The checks follow all the reads because the best-fit rule combines three properties. The
    // size range matters only with best fit on.
    if (m_Settings.FontSize <= 0)
        properties.Fail("fontSize", "must be positive");
    if (m_Settings.BestFit && (m_Settings.MinSize <= 0 || m_Settings.MaxSize < m_Settings.MinSize))
        properties.Fail("minSize", "best fit needs 0 < minSize <= maxSize");
    // The fields were filled directly, past the setters, so every cache has to be dropped here.
    m_ShapedValid = false;
    m_PreferredWidth = m_PreferredHeightWidth = -1;
    Invalidate();
}

} // namespace engine
