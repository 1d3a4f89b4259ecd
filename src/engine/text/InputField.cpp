/*
 * Keeps a one-line value with a caret and a selection anchor, all positions being code point
 * indexes into the value. Typed, pasted and committed text goes through one insertion routine that
 * replaces the selection, filters the input and applies the limit; deletions go through one
 * erasing routine. Text still being composed is held apart from the value and merged only for
 * display. After an edit the label is refreshed, the scroll is adjusted to the caret, and only
 * then are listeners told. Drawing measures the same shown text again to place the underline,
 * selection and caret.
 */
#include "engine/text/InputField.h"

#include "engine/context/EngineContext.h"
#include "engine/platform/Clipboard.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Graphemes.h"

#include <cmath>

namespace engine {

namespace {

std::vector<char32_t> Codes(std::string_view utf8) {
    std::vector<char32_t> codes;
    for (const DecodedChar& c : DecodeUtf8(utf8))
        codes.push_back(c.Code);
    return codes;
}

// Encodes the half-open range of code points back to UTF-8. An end beyond the text is cut to its
// length.
std::string Join(const std::vector<DecodedChar>& chars, size_t first, size_t end) {
    std::string out;
    for (size_t i = first; i < end && i < chars.size(); ++i)
        AppendUtf8(out, chars[i].Code);
    return out;
}

} // namespace

void InputField::SetText(std::string value) {
    m_Value.clear();
    m_Caret = 0;
    m_Composition.clear();
    // Going through Insert applies the same filter and limit as typing, and notifies
    // OnValueChanged when something is inserted.
    Insert(value);
}

std::string InputField::ShownText() const {
    if (m_Composition.empty())
        return m_Value;
    std::vector<DecodedChar> chars = DecodeUtf8(m_Value);
    return Join(chars, 0, static_cast<size_t>(m_Caret)) + m_Composition +
           Join(chars, static_cast<size_t>(m_Caret), chars.size());
}

// Clamps to code points, not to whole characters; the arrow keys get whole steps by passing in a
// boundary.
void InputField::SetCaretPosition(int position) {
    const int length = static_cast<int>(DecodeUtf8(m_Value).size());
    m_Caret = std::clamp(position, 0, length);
    m_Anchor = m_Caret;
    m_BlinkTime = 0;
    ScrollToCaret();
}

// The end is added because GraphemeStarts lists only beginnings. For e, U+0301, x this gives 0, 2,
// 3, and for an empty value just 0.
std::vector<size_t> InputField::Boundaries() const {
    const std::vector<char32_t> codes = Codes(m_Value);
    std::vector<size_t> boundaries = GraphemeStarts(codes);
    boundaries.push_back(codes.size());
    return boundaries;
}

// The last boundary below the position, or 0 at the start. From 2 in the example above it returns
// 0, so the letter goes together with its mark.
int InputField::PreviousBoundary(int position) const {
    int previous = 0;
    for (size_t boundary : Boundaries())
        if (static_cast<int>(boundary) < position)
            previous = static_cast<int>(boundary);
    return previous;
}

// The first boundary above the position. At the end there is none and the position comes back
// unchanged.
int InputField::NextBoundary(int position) const {
    for (size_t boundary : Boundaries())
        if (static_cast<int>(boundary) > position)
            return static_cast<int>(boundary);
    return position;
}

std::string InputField::SelectedText() const {
    const std::vector<DecodedChar> chars = DecodeUtf8(m_Value);
    // The anchor can lie on either side of the caret, so the two are sorted first.
    return Join(chars, static_cast<size_t>(std::min(m_Caret, m_Anchor)),
                static_cast<size_t>(std::max(m_Caret, m_Anchor)));
}

void InputField::SelectAll() {
    // Set directly because SetCaretPosition would pull the anchor to the caret and drop the
    // selection.
    m_Anchor = 0;
    m_Caret = static_cast<int>(DecodeUtf8(m_Value).size());
    m_BlinkTime = 0;
    Refresh();
}

// Removes the code points from `from` up to but not including `to`, and leaves the caret there
// with no selection. It neither refreshes nor notifies, so callers follow it with Changed or do
// that work themselves.
void InputField::Erase(int from, int to) {
    const std::vector<DecodedChar> chars = DecodeUtf8(m_Value);
    m_Value = Join(chars, 0, static_cast<size_t>(from)) + Join(chars, static_cast<size_t>(to), chars.size());
    m_Caret = m_Anchor = from;
}

bool InputField::DeleteSelection() {
    if (m_Caret == m_Anchor)
        return false;
    Erase(std::min(m_Caret, m_Anchor), std::max(m_Caret, m_Anchor));
    return true;
}

void InputField::Insert(std::string_view text) {
    // Must come before the value is decoded, since it changes both the value and the caret.
    const bool replaced = DeleteSelection();
    const std::vector<DecodedChar> chars = DecodeUtf8(m_Value);
    const std::string before = Join(chars, 0, static_cast<size_t>(m_Caret));
    const std::string after = Join(chars, static_cast<size_t>(m_Caret), chars.size());
    std::string inserted;
    int count = 0;
    for (const DecodedChar& c : DecodeUtf8(text)) {
        // One line only: line breaks and other control characters are dropped.
        if (c.Code < 0x20 || c.Code == 0x7F)
            continue;
        std::string next = inserted;
        AppendUtf8(next, c.Code);
        // The limit counts whole characters: a mark or a joined emoji part that extends the
        // last character fits, a new character past the limit does not.
        if (CharacterLimit > 0 && CountGraphemes(before + next + after) > static_cast<size_t>(CharacterLimit))
            break;
        inserted = std::move(next);
        ++count;
    }
    // Even when nothing was accepted, a removed selection has changed the value, so listeners must
    // hear of it.
    if (count == 0) {
        if (replaced)
            Changed();
        else
            Refresh();
        return;
    }
    m_Value = before + inserted + after;
    // Counts code points, the caret's unit, not bytes or whole characters.
    m_Caret += count;
    m_Anchor = m_Caret;
    Changed();
}

void InputField::DeactivateInputField() {
    if (Scene* scene = GetScene(); scene && scene->GetInput().Selected() == &GetObject())
        scene->GetInput().Select(nullptr);
    else
        OnDeselect();
}

void InputField::OnTextInput(const std::string& utf8) {
    // The input method commits its composition as typed text.
    m_Composition.clear();
    m_CompositionCursor = 0;
    Insert(utf8);
}

// Only the display changes here: the value, the limit and OnValueChanged are untouched until the
// text is committed. The cursor counts code points within the composition.
void InputField::OnTextEditing(const std::string& composition, int cursor) {
    m_Composition = composition;
    m_CompositionCursor = std::clamp(cursor, 0, static_cast<int>(DecodeUtf8(composition).size()));
    m_BlinkTime = 0;
    Refresh();
}

void InputField::OnKey(Key key) {
    // While composing, the input method owns the editing keys.
    if (!m_Composition.empty() && key != Key::Return)
        return;
    const int length = static_cast<int>(DecodeUtf8(m_Value).size());
    const int low = std::min(m_Caret, m_Anchor), high = std::max(m_Caret, m_Anchor);
    switch (key) {
    case Key::Backspace:
        // A selection is removed first; otherwise one whole character before the caret goes. The
        // comma expression turns the erasing into true, so Changed runs only if something was
        // removed.
        if (DeleteSelection() || (m_Caret > 0 && (Erase(PreviousBoundary(m_Caret), m_Caret), true)))
            Changed();
        break;
    case Key::Delete:
        if (DeleteSelection() || (m_Caret < length && (Erase(m_Caret, NextBoundary(m_Caret)), true)))
            Changed();
        break;
    case Key::Left:
        // With a selection, the arrow collapses it to its near end instead of moving a character
        // further.
        SetCaretPosition(low != high ? low : PreviousBoundary(m_Caret));
        break;
    case Key::Right:
        SetCaretPosition(low != high ? high : NextBoundary(m_Caret));
        break;
    case Key::Home:
        SetCaretPosition(0);
        break;
    case Key::End:
        SetCaretPosition(length);
        break;
    case Key::SelectAll:
        SelectAll();
        break;
    case Key::Copy:
        if (low != high)
            Clipboard::SetText(SelectedText());
        break;
    case Key::Cut:
        if (low != high) {
            // The text has to be read before the deletion removes it.
            Clipboard::SetText(SelectedText());
            DeleteSelection();
            Changed();
        }
        break;
    case Key::Paste:
        Insert(Clipboard::GetText());
        break;
    case Key::Return:
        if (!m_Composition.empty()) {
            // Return commits what is being composed.
            std::string composed = std::move(m_Composition);
            // A moved-from string has no guaranteed content, and Insert needs the composition
            // empty so that its refresh shows the text once.
            m_Composition.clear();
            Insert(composed);
        }
        // The editing ends first, so a handler that refuses the value can select the field again.
        DeactivateInputField();
        OnSubmit(m_Value);
        break;
    default:
        // Space and the number keys arrive as typed text; the others are not the field's.
        break;
    }
}

// Focus is set before the caret is placed, because ReportCaretRect ignores an unfocused field. The
// old rectangle is discarded so it can't be reported before a new measurement.
void InputField::OnSelect() {
    m_Focused = true;
    m_HasCaretRect = false;
    m_BlinkTime = 0;
    SetCaretPosition(static_cast<int>(DecodeUtf8(m_Value).size()));
    Refresh();
}

void InputField::OnDeselect() {
    // Makes repeated calls harmless: OnEndEdit fires once for each time the field gains focus.
    if (!m_Focused)
        return;
    m_Focused = false;
    // An unfinished composition is dropped here; Return has already inserted it by this point.
    m_Composition.clear();
    m_Anchor = m_Caret;
    Refresh();
    OnEndEdit(m_Value);
}

// The label is refreshed before the callback, so a handler sees the field already showing the new
// value.
void InputField::Changed() {
    m_BlinkTime = 0;
    Refresh();
    OnValueChanged(m_Value);
}

void InputField::Refresh() {
    const std::string shown = ShownText();
    if (Text* text = TextComponent.Get()) {
        // One plain line: markup shows as typed, and a long value runs on (and scrolls).
        text->SetRichText(false);
        text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        text->SetText(shown);
    }
    // Tests the shown text, so the placeholder hides as soon as composing starts, while the value
    // may still be empty.
    if (Text* placeholder = Placeholder.Get())
        placeholder->GetObject().SetActive(shown.empty());
    ScrollToCaret();
}

void InputField::ScrollToCaret() {
    Text* text = TextComponent.Get();
    if (!text)
        return;
    // Measure unshifted, then shift just enough for the caret to show.
    text->SetContentOffset({});
    float x = 0, top = 0, bottom = 0;
    if (!CaretGeometry(m_Caret + m_CompositionCursor, x, top, bottom)) {
        m_Scroll = 0;
        return;
    }
    const Rect rect = text->Transform().GetRect();
    const float right = rect.X + rect.Width - CaretWidth, left = rect.X;
    // The scroll from the last call is kept until the caret leaves the visible range. With a label
    // 200 wide at X 0 and a caret 3 wide, the right limit is 197, so a caret at 250 gives a scroll
    // of 53.
    if (x - m_Scroll > right)
        m_Scroll = x - right;
    else if (x - m_Scroll < left)
        m_Scroll = x - left;
    // Never leave room on the right while the text is scrolled.
    const float width = text->Layout().Width;
    // When text is deleted the allowed scroll shrinks with it: a 250 wide text in that label
    // allows 53, a 180 wide one allows 0.
    m_Scroll = std::clamp(m_Scroll, 0.f, std::max(0.f, width - rect.Width + CaretWidth));
    text->SetContentOffset({-m_Scroll, 0});
    m_CaretRect = {x - m_Scroll, bottom, CaretWidth, top - bottom};
    m_HasCaretRect = true;
    ReportCaretRect();
}

void InputField::ReportCaretRect() {
    Text* text = TextComponent.Get();
    Scene* scene = GetScene();
    if (!m_Focused || !m_HasCaretRect || !text || !scene)
        return;
    const Affine2 toWorld = text->Transform().WorldMatrix();
    const Vec2 low = toWorld.Apply({m_CaretRect.X, m_CaretRect.Y});
    const Vec2 high = toWorld.Apply({m_CaretRect.X + m_CaretRect.Width, m_CaretRect.Y + m_CaretRect.Height});
    // The world transform may flip an axis, so the corners are sorted before the rectangle is
    // built.
    scene->GetInput().SetTextInputRect(Rect::FromMinMax({std::min(low.X, high.X), std::min(low.Y, high.Y)},
                                                        {std::max(low.X, high.X), std::max(low.Y, high.Y)}));
}

void InputField::Update() {
    m_BlinkTime += DeltaTime();
    // The field may move (a screen sliding in): the input method's window follows the caret.
    ReportCaretRect();
}

// The position counts code points of the shown text, composition included, so callers add the
// composition cursor to the caret. It returns false without a label or font library, and the
// outputs must not be used then.
bool InputField::CaretGeometry(int codePoints, float& x, float& top, float& bottom) {
    Text* text = TextComponent.Get();
    FontLibrary* fonts = EngineContext::Current().Fonts();
    if (!text || !fonts)
        return false;
    const TextLayoutResult& layout = text->Layout();
    TextLayout measure(*fonts);
    const float size = static_cast<float>(layout.FontSize > 0 ? layout.FontSize : text->FontSize());
    if (layout.Lines.empty()) {
        // Nothing shown yet: where the first character would go.
        const Rect rect = text->Transform().GetRect();
        const int column = static_cast<int>(text->Settings().Alignment) % 3,
                  row = static_cast<int>(text->Settings().Alignment) / 3;
        const float height = measure.LineHeight(static_cast<int>(size));
        x = rect.X + rect.Width * 0.5f * static_cast<float>(column);
        top = row == 0   ? rect.Y + rect.Height
              : row == 1 ? rect.Y + (rect.Height + height) / 2
                         : rect.Y + height;
        bottom = top - height;
        return true;
    }
    const TextLine& line = layout.Lines.front();
    // Shaped from the same plain text that Refresh gives the label, so the measured advance
    // matches what is drawn. Only the first line is considered.
    ShapedText shaped = ShapeText(ParseRichText(ShownText(), false, text->Style()), *fonts);
    x = line.X + TextLayout::Advance(shaped, static_cast<size_t>(codePoints), size);
    top = line.TopY;
    bottom = line.TopY - line.Height;
    return true;
}

void InputField::OnDraw(DrawContext& context) {
    Text* text = TextComponent.Get();
    if (!m_Focused || !text)
        return;
    // Text coordinates -> this object's coordinates.
    const Affine2 toLocal = Transform().WorldMatrix().Inverse() * text->Transform().WorldMatrix();
    float x = 0, top = 0, bottom = 0;
    const int compositionLength = static_cast<int>(DecodeUtf8(m_Composition).size());
    if (compositionLength > 0) {
        float start = 0, end = 0;
        if (CaretGeometry(m_Caret, start, top, bottom) &&
            CaretGeometry(m_Caret + compositionLength, end, top, bottom)) {
            // Lifts the underline above the line's bottom by 12 percent of its height, 6 units for
            // a line of 50. The bar is 3 thick and centred on that position.
            const float inset = (top - bottom) * 0.12f;
            Vec2 a = toLocal.Apply({start, bottom + inset}), b = toLocal.Apply({end, bottom + inset});
            context.AddRect({a.X, a.Y - 1.5f, b.X - a.X, 3}, text->GetColor());
        }
    }
    // Skipped while composing: the anchor and caret index the value, and the composition inserted
    // at the caret shifts everything after it.
    if (m_Anchor != m_Caret && compositionLength == 0) {
        float start = 0, end = 0;
        if (CaretGeometry(std::min(m_Caret, m_Anchor), start, top, bottom) &&
            CaretGeometry(std::max(m_Caret, m_Anchor), end, top, bottom)) {
            Vec2 a = toLocal.Apply({start, bottom}), b = toLocal.Apply({end, top});
            context.AddRect({a.X, a.Y, b.X - a.X, b.Y - a.Y}, SelectionColor);
        }
    }
    // With a rate of 1 the caret shows from 0 to 0.5 seconds and hides until 1. A rate of 0 or
    // less keeps it steady and avoids fmod with a zero divisor. Edits reset the time, so the caret
    // is visible right after them.
    const bool visible = CaretBlinkRate <= 0 || std::fmod(m_BlinkTime, CaretBlinkRate) < CaretBlinkRate / 2;
    if (!visible || !CaretGeometry(m_Caret + m_CompositionCursor, x, top, bottom))
        return;
    Vec2 low = toLocal.Apply({x, bottom}), high = toLocal.Apply({x, top});
    context.AddRect({low.X - CaretWidth / 2, low.Y, CaretWidth, high.Y - low.Y}, CaretColor);
}

void InputField::Configure(TemplateProperties& properties) {
    Graphic::Configure(properties);
    properties.Read("textComponent", TextComponent);
    properties.Read("placeholder", Placeholder);
    properties.Read("characterLimit", CharacterLimit);
    properties.Read("caretColor", CaretColor);
    properties.Read("caretWidth", CaretWidth);
    properties.Read("caretBlinkRate", CaretBlinkRate);
    properties.Read("selectionColor", SelectionColor);
    // Read straight into the value, so no OnValueChanged fires; Start's refresh puts it on the
    // label.
    properties.Read("text", m_Value);
    if (CharacterLimit < 0)
        properties.Fail("characterLimit", "must be 0 (no limit) or more");
}

} // namespace engine
