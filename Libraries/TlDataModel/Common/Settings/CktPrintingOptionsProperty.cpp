/*
 * Holds the print settings in two layers: typed values that the base class knows, and two font
 * child elements whose values it does not. Emptiness, copying and completing after a read
 * therefore each need a separate step for the fonts. Every font accessor goes through
 * GetHeaderFontInternal or GetFooterFontInternal, which make a missing font, so callers never have
 * to check for one. The fonts are first made on initialisation and complete their own attributes
 * when they are read.
 */
#include "CktPrintingOptionsProperty.h"

#include "CktColorAttribute.h"
#include "CktDataModelDirectValueBase.h"
#include "CktPageOrientationAttribute.h"
#include "CktPrintingFont.h"
#include "CktPrintingFontInternal.h"
#include "CktSettingsReadDefaults.h"
#include "CktSizeAttribute.h"
#include "CktTextAlignmentAttribute.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

#include <utility>

IMPLEMENT_XML_COMPLEX_CLASS(CktPrintingOptionsProperty, ThoughtLoomApplicationNamespaceUri, PrintingOptionsTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktPrintingOptionsProperty, ThoughtLoomApplicationNamespaceUri, PrintingOptionsElementName)

BEGIN_XML_DIRECT_NODES(CktPrintingOptionsProperty)
    XML_DIRECT_NODE(m_headerFont, ThoughtLoomApplicationNamespaceUri, HeaderFontElementName)
    XML_DIRECT_NODE(m_footerFont, ThoughtLoomApplicationNamespaceUri, FooterFontElementName)
    XML_DIRECT_NODE(m_leftMargin, ThoughtLoomApplicationNamespaceUri, LeftMarginAttributeName)
    XML_DIRECT_NODE(m_rightMargin, ThoughtLoomApplicationNamespaceUri, RightMarginAttributeName)
    XML_DIRECT_NODE(m_topMargin, ThoughtLoomApplicationNamespaceUri, TopMarginAttributeName)
    XML_DIRECT_NODE(m_bottomMargin, ThoughtLoomApplicationNamespaceUri, BottomMarginAttributeName)
    XML_DIRECT_NODE(m_pageOrientation, ThoughtLoomApplicationNamespaceUri, PageOrientationAttributeName)
    XML_DIRECT_NODE(m_verticalNumberOfPages, ThoughtLoomApplicationNamespaceUri, VerticalNumberOfPagesAttributeName)
    XML_DIRECT_NODE(m_horizontalNumberOfPages, ThoughtLoomApplicationNamespaceUri, HorizontalNumberOfPagesAttributeName)
    XML_DIRECT_NODE(m_fitToPage, ThoughtLoomApplicationNamespaceUri, FitToPageAttributeName)
    XML_DIRECT_NODE(m_printPageSeparators, ThoughtLoomApplicationNamespaceUri, PrintPageSeparatorsAttributeName)
    XML_DIRECT_NODE(m_printPageNumbers, ThoughtLoomApplicationNamespaceUri, PrintPageNumbersAttributeName)
    XML_DIRECT_NODE(m_printBackground, ThoughtLoomApplicationNamespaceUri, PrintBackgroundAttributeName)
    XML_DIRECT_NODE(m_printBorder, ThoughtLoomApplicationNamespaceUri, PrintBorderAttributeName)
    XML_DIRECT_NODE(m_printHeader, ThoughtLoomApplicationNamespaceUri, PrintHeaderAttributeName)
    XML_DIRECT_NODE(m_printFooter, ThoughtLoomApplicationNamespaceUri, PrintFooterAttributeName)
    XML_DIRECT_NODE(m_borderColor, ThoughtLoomApplicationNamespaceUri, BorderColorAttributeName)
    XML_DIRECT_NODE(m_headerTextAlignment, ThoughtLoomApplicationNamespaceUri, HeaderTextAlignmentAttributeName)
    XML_DIRECT_NODE(m_headerText, ThoughtLoomApplicationNamespaceUri, HeaderTextAttributeName)
    XML_DIRECT_NODE(m_footerTextAlignment, ThoughtLoomApplicationNamespaceUri, FooterTextAlignmentAttributeName)
    XML_DIRECT_NODE(m_footerText, ThoughtLoomApplicationNamespaceUri, FooterTextAttributeName)
END_XML_DIRECT_NODES()

CktPrintingOptionsProperty::CktPrintingOptionsProperty() = default;

// Defined here, where CktPrintingFont is a complete type; the header only forward-declares it.
CktPrintingOptionsProperty::~CktPrintingOptionsProperty() = default;

bool CktPrintingOptionsProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktPrintingOptionsProperty::IsModifyingDocument()
{
    return true;
}

bool CktPrintingOptionsProperty::IsEmpty()
{
    // Tests for presence, not for a differing value: a left margin stored as 5.0, the same as its
    // default, already makes the options non-empty. Options that were read are thus not empty,
    // since reading fills in each attribute.
    for (uint32_t index = 0; index < GetDataModelDirectValueCount(); ++index) {
        if (!GetDataModelDirectValue(index)->IsDirectValueNull())
            return false;
    }
    // Looks at the elements directly, because GetHeaderFontInternal would make a missing font and
    // the question alone would change the options.
    for (CktPrintingFont* font : {m_headerFont.GetTypedElement(), m_footerFont.GetTypedElement()}) {
        if (font != nullptr && (!font->m_name.IsNull() || !font->m_bold.IsNull() || !font->m_italic.IsNull() ||
                                !font->m_underline.IsNull() || !font->m_strikethrough.IsNull() || !font->m_size.IsNull() ||
                                !font->m_color.IsNull()))
            return false;
    }
    return true;
}

void CktPrintingOptionsProperty::SetFrom(CktDataModelValueProperty* other)
{
    // The typed values are left to the base; what follows deals with the fonts only.
    CktDataModelValueProperty::SetFrom(other);
    // Compares the exact class, so even a derived class is turned away. The cast below relies on
    // this check.
    if (other == nullptr || other->GetRuntimeClass() != GetRuntimeClass())
        return;
    auto* source = static_cast<CktPrintingOptionsProperty*>(other);
    // The font values are not typed values of this property: copied here in one bracket.
    bool changed = false;
    // Neither pointer of a pair is null, since a missing font is made on either side. This can add
    // a font without attributes to the source too.
    const std::pair<CktPrintingFontInternal*, CktPrintingFontInternal*> fonts[] = {
        {GetHeaderFontInternal(), source->GetHeaderFontInternal()},
        {GetFooterFontInternal(), source->GetFooterFontInternal()}};
    for (const auto& [to, from] : fonts) {
        // All the copies share one flag, so it tells after the loop whether any font value of
        // either font changed.
        to->GetNameValue().SetFrom(&from->GetNameValue(), changed);
        to->GetBoldValue().SetFrom(&from->GetBoldValue(), changed);
        to->GetItalicValue().SetFrom(&from->GetItalicValue(), changed);
        to->GetUnderlineValue().SetFrom(&from->GetUnderlineValue(), changed);
        to->GetStrikethroughValue().SetFrom(&from->GetStrikethroughValue(), changed);
        to->GetSizeValue().SetFrom(&from->GetSizeValue(), changed);
        to->GetColorValue().SetFrom(&from->GetColorValue(), changed);
    }
    // One notification covers up to fourteen font values, seven for each font, and none is sent
    // when the fonts were already equal.
    if (changed)
        AfterValuePropertyModified();
}

// Both fonts exist before the base continues its initialisation. A font that is already there is
// kept, because MakeFont looks before it creates.
void CktPrintingOptionsProperty::OnAfterInitialize()
{
    MakeFont(m_headerFont);
    MakeFont(m_footerFont);
    CktDataModelValueProperty::OnAfterInitialize();
}

// The generic lambda takes each member by reference, since the members differ in type and the
// default must land in the member itself. A document that gives only a left margin of 12 keeps it
// and gets 5.0 for the other three margins.
void CktPrintingOptionsProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // Set directly: reading is no change of the document.
    ForEachReadDefault([](auto& member, const auto& initial) { CktStoreReadDefault(member, initial); });
    CktDataModelValueProperty::OnAfterRead(context);
}

// Finds or creates, so repeated calls return the same font as long as it stays in place.
CktPrintingFont* CktPrintingOptionsProperty::MakeFont(CktXmlDirectElement<CktPrintingFont>& member)
{
    if (CktPrintingFont* font = member.GetTypedElement())
        return font;
    // CktPrintingFont declares no element name of its own, because one class serves both places.
    // The name of the member decides whether the new child is the header or the footer font.
    return CktPrintingFont::NewAndAdd(this, member.GetName());
}

// Not const, and neither are the getters built on it, because asking for a missing font adds an
// element.
CktPrintingFontInternal* CktPrintingOptionsProperty::GetHeaderFontInternal()
{
    return MakeFont(m_headerFont);
}

CktPrintingFontInternal* CktPrintingOptionsProperty::GetFooterFontInternal()
{
    return MakeFont(m_footerFont);
}

// The reference points into the font's own value, either the stored name or the fallback "Arial".
// Copy the string if it must outlast a change of the font.
const CString& CktPrintingOptionsProperty::GetHeaderFontName()
{
    return GetHeaderFontInternal()->GetNameValue().Get();
}

bool CktPrintingOptionsProperty::IsHeaderFontBold()
{
    return GetHeaderFontInternal()->GetBoldValue().Get();
}

bool CktPrintingOptionsProperty::IsHeaderFontItalic()
{
    return GetHeaderFontInternal()->GetItalicValue().Get();
}

bool CktPrintingOptionsProperty::IsHeaderFontUnderline()
{
    return GetHeaderFontInternal()->GetUnderlineValue().Get();
}

bool CktPrintingOptionsProperty::IsHeaderFontStrikethrough()
{
    return GetHeaderFontInternal()->GetStrikethroughValue().Get();
}

// Gives 8.0 while no size is set, unlike the typed values of the options, which read as 0 until
// they are set.
float CktPrintingOptionsProperty::GetHeaderFontSize()
{
    return GetHeaderFontInternal()->GetSizeValue().Get();
}

uint32_t CktPrintingOptionsProperty::GetHeaderFontColor()
{
    return GetHeaderFontInternal()->GetColorValue().Get();
}

// The font value reports the change through these options itself, so the setters need no
// AfterValuePropertyModified call as SetFrom does.
void CktPrintingOptionsProperty::SetHeaderFontName(const CString& value)
{
    GetHeaderFontInternal()->GetNameValue().SetValue(value);
}

void CktPrintingOptionsProperty::SetHeaderFontBold(bool value)
{
    GetHeaderFontInternal()->GetBoldValue().SetValue(value);
}

void CktPrintingOptionsProperty::SetHeaderFontItalic(bool value)
{
    GetHeaderFontInternal()->GetItalicValue().SetValue(value);
}

void CktPrintingOptionsProperty::SetHeaderFontUnderline(bool value)
{
    GetHeaderFontInternal()->GetUnderlineValue().SetValue(value);
}

void CktPrintingOptionsProperty::SetHeaderFontStrikethrough(bool value)
{
    GetHeaderFontInternal()->GetStrikethroughValue().SetValue(value);
}

void CktPrintingOptionsProperty::SetHeaderFontSize(float value)
{
    GetHeaderFontInternal()->GetSizeValue().SetValue(value);
}

// The top byte is the opacity, as in the default 0xFF000000 for opaque black. A caller that passes
// only 0x000000 for black leaves that byte at zero.
void CktPrintingOptionsProperty::SetHeaderFontColor(uint32_t value)
{
    GetHeaderFontInternal()->GetColorValue().SetValue(value);
}

// The footer accessors mirror those of the header but work on a separate font element, so the two
// fonts can differ in every attribute.
const CString& CktPrintingOptionsProperty::GetFooterFontName()
{
    return GetFooterFontInternal()->GetNameValue().Get();
}

bool CktPrintingOptionsProperty::IsFooterFontBold()
{
    return GetFooterFontInternal()->GetBoldValue().Get();
}

bool CktPrintingOptionsProperty::IsFooterFontItalic()
{
    return GetFooterFontInternal()->GetItalicValue().Get();
}

bool CktPrintingOptionsProperty::IsFooterFontUnderline()
{
    return GetFooterFontInternal()->GetUnderlineValue().Get();
}

bool CktPrintingOptionsProperty::IsFooterFontStrikethrough()
{
    return GetFooterFontInternal()->GetStrikethroughValue().Get();
}

float CktPrintingOptionsProperty::GetFooterFontSize()
{
    return GetFooterFontInternal()->GetSizeValue().Get();
}

// Reads as 0xFF000000 while the footer font has no colour, so a caller need not handle an unset
// colour.
uint32_t CktPrintingOptionsProperty::GetFooterFontColor()
{
    return GetFooterFontInternal()->GetColorValue().Get();
}

// Changes the name alone; size, colour and the style flags of the footer font keep their state.
void CktPrintingOptionsProperty::SetFooterFontName(const CString& value)
{
    GetFooterFontInternal()->GetNameValue().SetValue(value);
}

void CktPrintingOptionsProperty::SetFooterFontBold(bool value)
{
    GetFooterFontInternal()->GetBoldValue().SetValue(value);
}

void CktPrintingOptionsProperty::SetFooterFontItalic(bool value)
{
    GetFooterFontInternal()->GetItalicValue().SetValue(value);
}

void CktPrintingOptionsProperty::SetFooterFontUnderline(bool value)
{
    GetFooterFontInternal()->GetUnderlineValue().SetValue(value);
}

void CktPrintingOptionsProperty::SetFooterFontStrikethrough(bool value)
{
    GetFooterFontInternal()->GetStrikethroughValue().SetValue(value);
}

void CktPrintingOptionsProperty::SetFooterFontSize(float value)
{
    GetFooterFontInternal()->GetSizeValue().SetValue(value);
}

// Takes the same layout as the header colour, opacity in the top byte, and stores the number
// without adding an opacity.
void CktPrintingOptionsProperty::SetFooterFontColor(uint32_t value)
{
    GetFooterFontInternal()->GetColorValue().SetValue(value);
}
