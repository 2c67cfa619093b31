// Formats the characters selected in the inline topic editor; with only a caret the values wait
// in the document's rich-text state until characters are typed over or selected.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "EktTextAlignment.h"
#include "EktTextCapitalization.h"

#include <cstdint>

class CktInlineEditor;
class CktRichTextCommandState;
class CktTextProperty;

class CktRichTextCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktRichTextCommand)
public:
    explicit CktRichTextCommand(CktDocument* document);
    // The active map view's editor takes the place of the one given.
    CktRichTextCommand(CktDocument* document, CktInlineEditor* editor);
    ~CktRichTextCommand() override;

    void SetFontName(const CString& name);
    void SetFontSize(float size);
    void SetFontColor(uint32_t color);
    void SetFontBold(bool bold);
    void SetFontItalic(bool italic);
    void SetFontUnderline(bool underline);
    void SetFontStrikethrough(bool strikethrough);
    void SetTextCapitalization(EktTextCapitalization capitalization);
    void SetTextAlignment(EktTextAlignment alignment);
    void ResetTextAlignment();
    void ResetTextCapitalization();
    // The font's defaults for the whole text.
    void ResetFontName();
    void ResetFontSize();
    void ResetFontColor();
    void ResetFontBold();
    void ResetFontItalic();
    void ResetFontUnderline();
    void ResetFontStrikethrough();

    CString GetFontName();
    float GetFontSize();
    uint32_t GetFontColor();
    bool IsFontBold();
    bool IsFontItalic();
    bool IsFontUnderline();
    bool IsFontStrikethrough();
    EktTextCapitalization GetTextCapitalization();
    EktTextAlignment GetTextAlignment();

    void Execute() override;

    CktInlineEditor* GetEditor() const { return m_pEditor; }
    bool HasSelection() const { return m_selectionLength > 0; }
    uint32_t GetSelectionStart() const { return m_selectionStart; }
    uint32_t GetSelectionEnd() const { return m_selectionEnd; }
    uint32_t GetSelectionLength() const { return m_selectionLength; }

private:
    void Initialize(CktInlineEditor* editor);
    void ReadSelection();
    CktTextProperty* Text() const;
    // The range of the selection, or the character the caret reads from.
    uint32_t ReadFrom() const;
    void InvalidateSelection();
    void InvalidateAll();

    CktInlineEditor* m_pEditor = nullptr;
    CktRichTextCommandState* m_pState = nullptr;
    bool m_applyPending = false;
    uint32_t m_selectionStart = 0xFFFFFFFF;
    uint32_t m_selectionEnd = 0xFFFFFFFF;
    uint32_t m_selectionLength = 0xFFFFFFFF;
};
