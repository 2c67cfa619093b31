// The text defaults of a kind and level in the style: the text a new topic receives, its
// capitalisation, alignment and font.
#pragma once

#include "CktStyleCommand.h"
#include "CktTextProperty.h"

// Binds the style command to the text element of the defaults. It has no fields of its own: the
// edited values live in the property that the base command provides, so getters show what earlier
// setters wrote there.
class CktTextStyleCommand : public CktStyleCommand {
public:
    CktTextStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level);
    ~CktTextStyleCommand() override;

    CString GetPlainText() const;
    void SetPlainText(const CString& text);
    EktTextCapitalization GetTextCapitalization() const;
    void SetTextCapitalization(EktTextCapitalization capitalization);
    EktTextAlignment GetTextAlignment() const;
    void SetTextAlignment(EktTextAlignment alignment);
    CString GetFontName() const;
    void SetFontName(const CString& name);
    float GetFontSize() const;
    void SetFontSize(float size);
    uint32_t GetFontColor() const;
    void SetFontColor(uint32_t color);
    bool IsFontColorDefault() const;
    bool IsFontBold() const;
    void SetFontBold(bool bold);
    bool IsFontItalic() const;
    void SetFontItalic(bool italic);
    bool IsFontUnderline() const;
    void SetFontUnderline(bool underline);
    bool IsFontStrikethrough() const;
    void SetFontStrikethrough(bool strikethrough);

private:
    // Gives a non-const pointer from a const method, as getters and setters share it. It may be
    // null, so check it before use.
    CktTextProperty* Text() const { return Edit<CktTextProperty>(); }
};
