#include "engine/text/InputField.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateProperties.h"

#include <SDL.h>
#include <cmath>

namespace engine {

namespace {

int Utf16Length(const std::vector<DecodedChar>& chars) {
    int units = 0;
    for (const DecodedChar& c : chars)
        units += c.Code >= 0x10000 ? 2 : 1;
    return units;
}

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
    Insert(value);
}

std::string InputField::ShownText() const {
    if (m_Composition.empty())
        return m_Value;
    std::vector<DecodedChar> chars = DecodeUtf8(m_Value);
    return Join(chars, 0, static_cast<size_t>(m_Caret)) + m_Composition +
           Join(chars, static_cast<size_t>(m_Caret), chars.size());
}

void InputField::SetCaretPosition(int position) {
    const int length = static_cast<int>(DecodeUtf8(m_Value).size());
    m_Caret = std::clamp(position, 0, length);
    m_BlinkTime = 0;
    ScrollToCaret();
}

void InputField::Insert(std::string_view text) {
    std::vector<DecodedChar> chars = DecodeUtf8(m_Value);
    int units = Utf16Length(chars);
    std::string inserted;
    int count = 0;
    for (const DecodedChar& c : DecodeUtf8(text)) {
        // One line only: line breaks and other control characters are dropped.
        if (c.Code < 0x20 || c.Code == 0x7F)
            continue;
        int length = c.Code >= 0x10000 ? 2 : 1;
        if (CharacterLimit > 0 && units + length > CharacterLimit)
            break;
        units += length;
        AppendUtf8(inserted, c.Code);
        ++count;
    }
    if (count == 0) {
        Refresh();
        return;
    }
    m_Value = Join(chars, 0, static_cast<size_t>(m_Caret)) + inserted +
              Join(chars, static_cast<size_t>(m_Caret), chars.size());
    m_Caret += count;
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
    std::vector<DecodedChar> chars = DecodeUtf8(m_Value);
    const int length = static_cast<int>(chars.size());
    switch (key) {
    case Key::Backspace:
        if (m_Caret > 0) {
            m_Value = Join(chars, 0, static_cast<size_t>(m_Caret - 1)) +
                      Join(chars, static_cast<size_t>(m_Caret), chars.size());
            --m_Caret;
            Changed();
        }
        break;
    case Key::Delete:
        if (m_Caret < length) {
            m_Value = Join(chars, 0, static_cast<size_t>(m_Caret)) +
                      Join(chars, static_cast<size_t>(m_Caret + 1), chars.size());
            Changed();
        }
        break;
    case Key::Left:
        SetCaretPosition(m_Caret - 1);
        break;
    case Key::Right:
        SetCaretPosition(m_Caret + 1);
        break;
    case Key::Home:
        SetCaretPosition(0);
        break;
    case Key::End:
        SetCaretPosition(length);
        break;
    case Key::Paste:
        if (SDL_HasClipboardText()) {
            char* clipboard = SDL_GetClipboardText();
            Insert(clipboard ? clipboard : "");
            SDL_free(clipboard);
        }
        break;
    case Key::Return:
        if (!m_Composition.empty()) {
            // Return commits what is being composed.
            std::string composed = std::move(m_Composition);
            m_Composition.clear();
            Insert(composed);
        }
        DeactivateInputField();
        break;
    default:
        // Copy, cut and select-all come with the selection; the others are not the field's.
        break;
    }
}

void InputField::OnSelect() {
    m_Focused = true;
    m_BlinkTime = 0;
    SetCaretPosition(static_cast<int>(DecodeUtf8(m_Value).size()));
    Refresh();
}

void InputField::OnDeselect() {
    if (!m_Focused)
        return;
    m_Focused = false;
    m_Composition.clear();
    Refresh();
    OnEndEdit(m_Value);
}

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
    if (x - m_Scroll > right)
        m_Scroll = x - right;
    else if (x - m_Scroll < left)
        m_Scroll = x - left;
    // Never leave room on the right while the text is scrolled.
    const float width = text->Layout().Width;
    m_Scroll = std::clamp(m_Scroll, 0.f, std::max(0.f, width - rect.Width + CaretWidth));
    text->SetContentOffset({-m_Scroll, 0});
}

void InputField::Update() {
    m_BlinkTime += DeltaTime();
}

bool InputField::CaretGeometry(int codePoints, float& x, float& top, float& bottom) {
    Text* text = TextComponent.Get();
    FontLibrary* fonts = FontLibrary::Shared();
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
            const float inset = (top - bottom) * 0.12f;
            Vec2 a = toLocal.Apply({start, bottom + inset}), b = toLocal.Apply({end, bottom + inset});
            context.AddRect({a.X, a.Y - 1.5f, b.X - a.X, 3}, text->GetColor());
        }
    }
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
    properties.Read("text", m_Value);
    if (CharacterLimit < 0)
        properties.Fail("characterLimit", "must be 0 (no limit) or more");
}

} // namespace engine
