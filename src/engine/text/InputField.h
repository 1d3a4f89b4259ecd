// InputField: a single-line text entry. It owns the value, the caret and the input method's
// composition in progress; it shows them through its Text child (the value with the
// composition inserted at the caret, in plain text) and a placeholder label while empty, and
// draws the caret and the composition's underline itself. A value wider than the label is
// scrolled sideways to keep the caret in view (a RectMask on the field clips the rest). Pressing the field
// selects it (the engine's input then sends it typed text and keys); Return submits the value and
// ends the editing. It edits by characters as a person sees them (Graphemes.h): the caret keys,
// the erasing keys and the character limit never split an emoji or a letter from its marks.
// Select-all, copy, cut and paste work on the system clipboard; while selected, the field tells
// the input where its caret is, so an input method's candidate window opens beside it.
#pragma once

#include "engine/core/Callback.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Handle.h"
#include "engine/text/Text.h"

#include <string>
#include <vector>

namespace engine {

class InputField : public Graphic, public TextInputReceiver {
public:
    Handle<Text> TextComponent;
    Handle<Text> Placeholder;
    // The most characters (as a person sees them) the value may hold; 0 for no limit.
    int CharacterLimit = 0;
    Color CaretColor{0.2f, 0.2f, 0.2f, 1};
    float CaretWidth = 3;
    // Seconds of one caret blink (shown for the first half).
    float CaretBlinkRate = 1.f;
    Color SelectionColor{0.05f, 0.52f, 0.66f, 0.3f};

    Callback<void(const std::string&)> OnValueChanged;
    Callback<void(const std::string&)> OnEndEdit;
    // Return was pressed (once the editing has ended).
    Callback<void(const std::string&)> OnSubmit;

    const std::string& GetText() const { return m_Value; }
    // Replaces the value (cut to the character limit, line feeds removed); the caret goes
    // to the end.
    void SetText(std::string value);
    // The value with the composition in progress at the caret: what the field shows.
    std::string ShownText() const;
    const std::string& Composition() const { return m_Composition; }
    // In code points of the value. Setting the caret drops the selection.
    int CaretPosition() const { return m_Caret; }
    void SetCaretPosition(int position);
    // The selected part of the value (empty when nothing is selected).
    std::string SelectedText() const;
    void SelectAll();
    bool IsFocused() const { return m_Focused; }
    // Inserts text at the caret as if typed.
    void Insert(std::string_view text);
    void DeactivateInputField();

    void OnTextInput(const std::string& utf8) override;
    void OnKey(Key key) override;
    void OnTextEditing(const std::string& composition, int cursor) override;
    void OnSelect() override;
    void OnDeselect() override;

    void OnDraw(DrawContext& context) override;
    void Configure(TemplateProperties& properties) override;

protected:
    void Start() override { Refresh(); }
    void Update() override;

private:
    void Refresh();
    void ScrollToCaret();
    // Removes the selected part; false when nothing was selected.
    bool DeleteSelection();
    void Erase(int from, int to);
    // The character boundaries of the value, in code points, the end included.
    std::vector<size_t> Boundaries() const;
    int PreviousBoundary(int position) const;
    int NextBoundary(int position) const;
    void ReportCaretRect();
    void Changed();
    // The caret's x in the text label's coordinates after `codePoints` shown characters,
    // and the line's top and bottom.
    bool CaretGeometry(int codePoints, float& x, float& top, float& bottom);

    std::string m_Value;
    int m_Caret = 0;
    int m_Anchor = 0; // the other end of the selection (the caret's place when none)
    std::string m_Composition;
    int m_CompositionCursor = 0;
    bool m_Focused = false;
    float m_BlinkTime = 0;
    float m_Scroll = 0; // how far the text is shifted left
    // The caret in the text label's space, as last measured (for the input method's window).
    Rect m_CaretRect;
    bool m_HasCaretRect = false;
};

} // namespace engine
