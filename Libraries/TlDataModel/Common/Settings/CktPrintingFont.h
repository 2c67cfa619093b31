// "PrintingFont": the font of a printed header or footer. A font without attributes reads as
// "Arial", plain, 8.0 and opaque black; reading fills in the attributes a document lacks.
#pragma once

#include "CktPrintingFontInternal.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

class CktPrintingFont : public CktXmlTypedComplexElement, public CktPrintingFontInternal {
    DECLARE_XML_COMPLEX_CLASS(CktPrintingFont, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    static const char16_t DefaultFontName[];  // "Arial"
    static constexpr float DefaultFontSize = 8.0f;
    static constexpr uint32_t DefaultFontColor = 0xFF000000;

    CktPrintingFont();
    ~CktPrintingFont() override;

    // CktPrintingFontInternal
    CktPrintingFontNameValue& GetNameValue() override { return m_name; }
    CktPrintingFontFlagValue& GetBoldValue() override { return m_bold; }
    CktPrintingFontFlagValue& GetItalicValue() override { return m_italic; }
    CktPrintingFontFlagValue& GetUnderlineValue() override { return m_underline; }
    CktPrintingFontFlagValue& GetStrikethroughValue() override { return m_strikethrough; }
    CktPrintingFontSizeValue& GetSizeValue() override { return m_size; }
    CktPrintingFontColorValue& GetColorValue() override { return m_color; }

    CktPrintingFontNameValue m_name;
    CktPrintingFontFlagValue m_bold;
    CktPrintingFontFlagValue m_italic;
    CktPrintingFontFlagValue m_underline;
    CktPrintingFontFlagValue m_strikethrough;
    CktPrintingFontSizeValue m_size;
    CktPrintingFontColorValue m_color;

protected:
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
