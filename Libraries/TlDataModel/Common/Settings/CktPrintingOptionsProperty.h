// "PrintingOptions": the page and print settings of a document (margins in millimetres, page
// orientation and count, decorations, border colour, header and footer with their fonts). The
// page setup reads and writes them. A change records no undo of its own but marks the
// document edited; copying from another copies the fonts too.
// Reading fills in every attribute a document lacks; a property made new holds both fonts
// and no attribute, so its values read as 0, false and empty until they are set.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktXmlDirectElement.h"
#include "EktPageOrientation.h"
#include "EktTextAlignment.h"

#include <cstdint>

class CktColorAttribute;
class CktPageOrientationAttribute;
class CktPrintingFont;
class CktPrintingFontInternal;
class CktSizeAttribute;
class CktTextAlignmentAttribute;
class CktXmlBooleanAttribute;
class CktXmlStringAttribute;
class CktXmlUnsignedIntAttribute;

class CktPrintingOptionsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktPrintingOptionsProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktPrintingOptionsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktPrintingOptionsProperty();
    ~CktPrintingOptionsProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;
    // Fonts without attributes are no content: options only made hold both.
    bool IsEmpty() override;
    void SetFrom(CktDataModelValueProperty* other) override;

    // The header and footer fonts, made when missing.
    CktPrintingFontInternal* GetHeaderFontInternal();
    CktPrintingFontInternal* GetFooterFontInternal();


    const CString& GetHeaderFontName();
    bool IsHeaderFontBold();
    bool IsHeaderFontItalic();
    bool IsHeaderFontUnderline();
    bool IsHeaderFontStrikethrough();
    float GetHeaderFontSize();
    uint32_t GetHeaderFontColor();
    void SetHeaderFontName(const CString& value);
    void SetHeaderFontBold(bool value);
    void SetHeaderFontItalic(bool value);
    void SetHeaderFontUnderline(bool value);
    void SetHeaderFontStrikethrough(bool value);
    void SetHeaderFontSize(float value);
    void SetHeaderFontColor(uint32_t value);

    const CString& GetFooterFontName();
    bool IsFooterFontBold();
    bool IsFooterFontItalic();
    bool IsFooterFontUnderline();
    bool IsFooterFontStrikethrough();
    float GetFooterFontSize();
    uint32_t GetFooterFontColor();
    void SetFooterFontName(const CString& value);
    void SetFooterFontBold(bool value);
    void SetFooterFontItalic(bool value);
    void SetFooterFontUnderline(bool value);
    void SetFooterFontStrikethrough(bool value);
    void SetFooterFontSize(float value);
    void SetFooterFontColor(uint32_t value);

    CktDataModelDirectValueSimple<float, CktSizeAttribute> m_leftMargin;
    CktDataModelDirectValueSimple<float, CktSizeAttribute> m_rightMargin;
    CktDataModelDirectValueSimple<float, CktSizeAttribute> m_topMargin;
    CktDataModelDirectValueSimple<float, CktSizeAttribute> m_bottomMargin;
    CktDataModelDirectValueSimple<EktPageOrientation, CktPageOrientationAttribute> m_pageOrientation;
    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_verticalNumberOfPages;
    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_horizontalNumberOfPages;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_fitToPage;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_printPageSeparators;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_printPageNumbers;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_printBackground;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_printBorder;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_printHeader;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_printFooter;
    CktDataModelDirectValueSimple<uint32_t, CktColorAttribute> m_borderColor;
    CktDataModelDirectValueSimple<EktTextAlignment, CktTextAlignmentAttribute> m_headerTextAlignment;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_headerText;
    CktDataModelDirectValueSimple<EktTextAlignment, CktTextAlignmentAttribute> m_footerTextAlignment;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_footerText;

    // Calls visit(member, value) for each attribute with the value it takes after reading a
    // document that lacks it.
    template <class Visit>
    void ForEachReadDefault(Visit&& visit)
    {
        visit(m_leftMargin, 5.0f);
        visit(m_rightMargin, 5.0f);
        visit(m_topMargin, 5.0f);
        visit(m_bottomMargin, 5.0f);
        visit(m_pageOrientation, kPageOrientationAutomatic);
        visit(m_verticalNumberOfPages, 1u);
        visit(m_horizontalNumberOfPages, 1u);
        visit(m_fitToPage, true);
        visit(m_printPageSeparators, false);
        visit(m_printPageNumbers, false);
        visit(m_printBackground, true);
        visit(m_printBorder, true);
        visit(m_printHeader, false);
        visit(m_printFooter, false);
        visit(m_borderColor, 0xFF000000u);
        visit(m_headerTextAlignment, kTextAlignmentCenter);
        visit(m_headerText, CString());
        visit(m_footerTextAlignment, kTextAlignmentLeft);
        visit(m_footerText, CString());
    }

protected:
    void OnAfterInitialize() override;
    void OnAfterRead(CktXmlNodeReadingContext* context) override;

    CktXmlDirectElement<CktPrintingFont> m_headerFont;
    CktXmlDirectElement<CktPrintingFont> m_footerFont;

private:
    CktPrintingFont* MakeFont(CktXmlDirectElement<CktPrintingFont>& member);
};
