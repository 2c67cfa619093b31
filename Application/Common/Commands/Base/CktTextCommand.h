// Edits the text of topics and its topic-level font: the plain text, alignment, capitalisation
// and the seven font values, through the range's working copy of their text property.
#pragma once

#include "CString.h"
#include "CktRangePropertyCommand.h"
#include "CktTextFormatTarget.h"
#include "CktTextProperty.h"
#include "EktTextAlignment.h"
#include "EktTextCapitalization.h"

#include <cstdint>

class CktTextCommand : public CktRangePropertyCommand<CktTextProperty>, public CktTextFormatTarget {
    DECLARE_RUNTIME_CLASS(CktTextCommand)
public:
    explicit CktTextCommand(CktDocument* document);
    CktTextCommand(CktDocument* document, CktDataModelRange* range);
    CktTextCommand(CktDocument* document, CktDataModelObject* object);
    ~CktTextCommand() override;

    bool HasTextProperty() { return GetWorkingProperty() != nullptr; }
    CktTextProperty* GetTextProperty() { return GetWorkingProperty(); }

    CString GetFontName();
    void SetFontName(const CString& name) override;
    void SetFontNameDefault();
    bool IsFontNameDefault();
    float GetFontSize();
    void SetFontSize(float size) override;
    void SetFontSizeDefault();
    bool IsFontSizeDefault();
    uint32_t GetFontColor();
    void SetFontColor(uint32_t color) override;
    void SetFontColorDefault();
    bool IsFontColorDefault();
    bool IsFontBold();
    void SetFontBold(bool bold) override;
    void SetFontBoldDefault();
    bool IsFontBoldDefault();
    bool IsFontItalic();
    void SetFontItalic(bool italic) override;
    void SetFontItalicDefault();
    bool IsFontItalicDefault();
    bool IsFontUnderline();
    void SetFontUnderline(bool underline) override;
    void SetFontUnderlineDefault();
    bool IsFontUnderlineDefault();
    bool IsFontStrikethrough();
    void SetFontStrikethrough(bool strikethrough) override;
    void SetFontStrikethroughDefault();
    bool IsFontStrikethroughDefault();
    EktTextCapitalization GetTextCapitalization();
    void SetTextCapitalization(EktTextCapitalization capitalization);
    void SetTextCapitalizationDefault();
    EktTextAlignment GetTextAlignment();
    void SetTextAlignment(EktTextAlignment alignment);
    void SetTextAlignmentDefault();
    bool IsTextAlignmentDefault();
    CString GetPlainText();
    void SetPlainText(const CString& text);
    bool IsReadOnly();
    // The text a new topic of the range's kind would show.
    CString GetDefaultPlainText();

    // Positions count from 1; a bad position changes nothing and clears the success flag. A
    // count of -1 deletes the rest of the text (only from the first position).
    void InsertPlainText(int32_t position, const CString& text);
    void DeletePlainText(int32_t position, int32_t count);
    // Replaces each of the ranges (positions from 0, ends past their last unit, left to right) by
    // the text in one pass; formatting around them stays.
    void ReplacePlainTextRanges(const CktTextProperty::Spans& ranges, const CString& text);
};
