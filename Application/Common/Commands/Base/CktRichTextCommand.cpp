/*
 * Applies character formatting to the inline editor's text, or holds it back when there is only a
 * caret. The constructor finds the editor, reads the selection once and fetches the document's
 * state object, which setters and getters share. With a selection, setters write straight to the
 * text property; at a caret they store the value with its flag in the state, and Execute marks the
 * editor as having pending attributes. A later command built while that mark stands keeps the
 * flags, and its Execute writes the flagged values over the selection. Capitalization, alignment
 * and the resets act on the whole text.
 */
#include "CktRichTextCommand.h"

#include "CktCommandStateManager.h"
#include "CktDocument.h"
#include "CktFont.h"
#include "CktInlineEditor.h"
#include "CktInlineEditorHost.h"
#include "CktMapViewController.h"
#include "CktRichTextCommandState.h"
#include "CktTextProperty.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRichTextCommand, CktCommand)

CktRichTextCommand::CktRichTextCommand(CktDocument* document) : CktCommand(document)
{
    Initialize(nullptr);
}

CktRichTextCommand::CktRichTextCommand(CktDocument* document, CktInlineEditor* editor) : CktCommand(document)
{
    Initialize(editor);
}

CktRichTextCommand::~CktRichTextCommand() = default;

void CktRichTextCommand::Initialize(CktInlineEditor* editor)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TEXT"));
    m_pEditor = editor;
    // The given editor survives only when there is no document or the active view is not a map
    // view controller. A controller that answers no editor sets the member to null.
    if (m_pDocument != nullptr) {
        if (auto* controller = dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView()); controller != nullptr)
            m_pEditor = controller->GetInlineEditor();
    }
    // Must be known before the flags are handled below: it decides whether values left in the
    // state still count.
    m_applyPending = m_pEditor != nullptr && m_pEditor->HasPendingAttributes();
    ReadSelection();
    if (m_pDocument != nullptr && m_pDocument->GetCommandStateManager() != nullptr)
        m_pState = dynamic_cast<CktRichTextCommandState*>(
            m_pDocument->GetCommandStateManager()->GetCommandState(&CktRichTextCommandState::classCktRichTextCommandState));
    // Flags left from an earlier caret would otherwise pass for values of this command. Pending
    // ones are kept, since Execute and the getters need them.
    if (m_pState != nullptr && !m_applyPending)
        m_pState->ClearSetFlags();
}

void CktRichTextCommand::ReadSelection()
{
    // A length of 0xFFFFFFFF means not read yet. Without an editor it stays so and HasSelection()
    // answers true, which is why its users check the editor or the text as well.
    if (m_selectionLength != 0xFFFFFFFF || m_pEditor == nullptr)
        return;
    const int32_t caret = m_pEditor->GetCaretPosition();
    const int32_t anchor = m_pEditor->GetSelectionAnchor();
    if (caret == anchor) {
        // Only the zero length tells a caret from one selected character, which also has equal
        // start and end.
        m_selectionStart = m_selectionEnd = static_cast<uint32_t>(caret);
        m_selectionLength = 0;
        return;
    }
    // The caret may stand on either side of the anchor. Caret 7 and anchor 3 give start 3, length
    // 4 and end 6: the end is the last selected character, not one past it.
    m_selectionStart = static_cast<uint32_t>(std::min(caret, anchor));
    m_selectionLength = static_cast<uint32_t>(std::abs(caret - anchor));
    m_selectionEnd = m_selectionStart + m_selectionLength - 1;
}

CktTextProperty* CktRichTextCommand::Text() const
{
    return m_pEditor != nullptr ? m_pEditor->GetTextProperty() : nullptr;
}

uint32_t CktRichTextCommand::ReadFrom() const
{
    if (HasSelection())
        return m_selectionStart;
    // A caret takes its format from the character before it: caret 5 reads index 4. At 0 there is
    // none before, so index 0 is read.
    return m_selectionStart > 0 && m_selectionStart != 0xFFFFFFFF ? m_selectionStart - 1 : 0;
}

void CktRichTextCommand::InvalidateSelection()
{
    if (m_pEditor != nullptr && m_pEditor->GetHost() != nullptr)
        m_pEditor->GetHost()->InvalidateTextRange(static_cast<int32_t>(m_selectionStart), static_cast<int32_t>(m_selectionLength));
}

void CktRichTextCommand::InvalidateAll()
{
    if (m_pEditor != nullptr && m_pEditor->GetHost() != nullptr)
        m_pEditor->GetHost()->InvalidateTextRange(0, m_pEditor->GetLength());
}

// A setter formats the selected characters, or keeps the value for the caret.
#define TL_RICH_TEXT_SETTER(Name, Type, value, Member, Invalidate)                                       \
    void CktRichTextCommand::Name(Type value)                                                            \
    {                                                                                                    \
        CktTextProperty* text = Text();                                                                  \
        if (text != nullptr && HasSelection()) {                                                         \
            Invalidate();                                                                                \
            text->Name(m_selectionStart, m_selectionEnd, value);                                         \
        } else if (m_pState != nullptr) {                                                                \
            m_pState->Member = value;                                                                    \
            m_pState->Member##Set = true;                                                                \
        }                                                                                                \
    }

// The member argument also names its flag by adding Set, so m_bold needs m_boldSet in the state.
// The size invalidates the whole text, the other attributes just the selection.
TL_RICH_TEXT_SETTER(SetFontName, const CString&, name, m_fontName, InvalidateSelection)
TL_RICH_TEXT_SETTER(SetFontSize, float, size, m_fontSize, InvalidateAll)
TL_RICH_TEXT_SETTER(SetFontColor, uint32_t, color, m_fontColor, InvalidateSelection)
TL_RICH_TEXT_SETTER(SetFontBold, bool, bold, m_bold, InvalidateSelection)
TL_RICH_TEXT_SETTER(SetFontItalic, bool, italic, m_italic, InvalidateSelection)
TL_RICH_TEXT_SETTER(SetFontUnderline, bool, underline, m_underline, InvalidateSelection)
TL_RICH_TEXT_SETTER(SetFontStrikethrough, bool, strikethrough, m_strikethrough, InvalidateSelection)

#undef TL_RICH_TEXT_SETTER

// A getter reads the selection, the pending value, or the character before the caret.
#define TL_RICH_TEXT_GETTER(Name, Type, Member, Empty)                                                   \
    Type CktRichTextCommand::Name()                                                                      \
    {                                                                                                    \
        if (!HasSelection() && m_applyPending && m_pState != nullptr && m_pState->Member##Set)           \
            return m_pState->Member;                                                                     \
        CktTextProperty* text = Text();                                                                  \
        if (text == nullptr)                                                                             \
            return Empty;                                                                                \
        const uint32_t from = ReadFrom();                                                                \
        return text->Name(from, HasSelection() ? m_selectionEnd : from);                                 \
    }

TL_RICH_TEXT_GETTER(GetFontName, CString, m_fontName, CString())
TL_RICH_TEXT_GETTER(GetFontSize, float, m_fontSize, 0.0f)
TL_RICH_TEXT_GETTER(GetFontColor, uint32_t, m_fontColor, 0u)
TL_RICH_TEXT_GETTER(IsFontBold, bool, m_bold, false)
TL_RICH_TEXT_GETTER(IsFontItalic, bool, m_italic, false)
TL_RICH_TEXT_GETTER(IsFontUnderline, bool, m_underline, false)
TL_RICH_TEXT_GETTER(IsFontStrikethrough, bool, m_strikethrough, false)

#undef TL_RICH_TEXT_GETTER

void CktRichTextCommand::SetTextCapitalization(EktTextCapitalization capitalization)
{
    // One value serves the whole text, so the selection is ignored and nothing waits in the state;
    // without a text the call does nothing.
    if (CktTextProperty* text = Text()) {
        InvalidateAll();
        text->SetTextCapitalization(capitalization);
    }
}

void CktRichTextCommand::ResetTextCapitalization()
{
    if (CktTextProperty* text = Text()) {
        InvalidateAll();
        text->SetTextCapitalizationDefault();
    }
}

void CktRichTextCommand::SetTextAlignment(EktTextAlignment alignment)
{
    if (CktTextProperty* text = Text()) {
        InvalidateAll();
        text->m_textAlignment.SetValue(alignment);
    }
}

void CktRichTextCommand::ResetTextAlignment()
{
    if (CktTextProperty* text = Text()) {
        InvalidateAll();
        text->m_textAlignment.SetDefault();
    }
}

// A reset gives the whole text the font's default: no character keeps a value of its own.
#define TL_RICH_TEXT_RESET(Attribute, Member)                                                            \
    void CktRichTextCommand::ResetFont##Attribute()                                                      \
    {                                                                                                    \
        if (CktTextProperty* text = Text()) {                                                            \
            InvalidateAll();                                                                             \
            text->ResetFont##Attribute##InRanges();                                                      \
            text->GetFont()->Member.SetDefault();                                                        \
        }                                                                                                \
    }

// The ranges are cleared before the font value, and the selection plays no part. The state is not
// touched, so a value waiting for the caret keeps its flag.
TL_RICH_TEXT_RESET(Name, m_name)
TL_RICH_TEXT_RESET(Size, m_size)
TL_RICH_TEXT_RESET(Color, m_color)
TL_RICH_TEXT_RESET(Bold, m_bold)
TL_RICH_TEXT_RESET(Italic, m_italic)
TL_RICH_TEXT_RESET(Underline, m_underline)
TL_RICH_TEXT_RESET(Strikethrough, m_strikethrough)

#undef TL_RICH_TEXT_RESET

EktTextCapitalization CktRichTextCommand::GetTextCapitalization()
{
    CktTextProperty* text = Text();
    // Without a text the answer is the enum's zero value, which a caller cannot tell from a real
    // setting of that value.
    return text != nullptr ? text->m_textCapitalization.Get() : EktTextCapitalization{};
}

EktTextAlignment CktRichTextCommand::GetTextAlignment()
{
    CktTextProperty* text = Text();
    return text != nullptr ? text->m_textAlignment.Get() : EktTextAlignment{};
}

void CktRichTextCommand::Execute()
{
    if (m_pEditor == nullptr)
        return;
    if (!HasSelection()) {
        // At a caret the setters have only filled the state; this mark is what makes the next
        // command keep those flags.
        m_pEditor->SetPendingAttributes(true);
        return;
    }
    CktTextProperty* text = Text();
    // The setters of this command have already written to the selection, so work remains only for
    // values that an earlier command left pending.
    if (!m_applyPending || m_pState == nullptr || text == nullptr)
        return;
    const CktRichTextCommandState& state = *m_pState;
    // With just m_boldSet true, the size and colour of the selection stay as they were. The flags
    // are not lowered here; a later command's constructor does that once the editor reports
    // nothing pending.
    if (state.m_boldSet)
        text->SetFontBold(m_selectionStart, m_selectionEnd, state.m_bold);
    if (state.m_fontColorSet)
        text->SetFontColor(m_selectionStart, m_selectionEnd, state.m_fontColor);
    if (state.m_italicSet)
        text->SetFontItalic(m_selectionStart, m_selectionEnd, state.m_italic);
    if (state.m_fontNameSet)
        text->SetFontName(m_selectionStart, m_selectionEnd, state.m_fontName);
    if (state.m_fontSizeSet)
        text->SetFontSize(m_selectionStart, m_selectionEnd, state.m_fontSize);
    if (state.m_strikethroughSet)
        text->SetFontStrikethrough(m_selectionStart, m_selectionEnd, state.m_strikethrough);
    if (state.m_underlineSet)
        text->SetFontUnderline(m_selectionStart, m_selectionEnd, state.m_underline);
    InvalidateSelection();
}
