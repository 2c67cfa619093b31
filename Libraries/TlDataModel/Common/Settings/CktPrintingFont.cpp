/*
 * Defines the attributes of a printed font and what they read as when absent. The constructor
 * supplies the fallback values, and OnAfterRead stores the same ones after a document was read.
 * The two lists must agree, or a font would look different merely because it was saved and read
 * again.
 */
#include "CktPrintingFont.h"

#include "CktColorAttribute.h"
#include "CktSettingsReadDefaults.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktPrintingFont, ThoughtLoomApplicationNamespaceUri, PrintingFontTypeName)

BEGIN_XML_DIRECT_NODES(CktPrintingFont)
    XML_DIRECT_NODE(m_name, ThoughtLoomApplicationNamespaceUri, NameAttributeName)
    XML_DIRECT_NODE(m_bold, ThoughtLoomApplicationNamespaceUri, BoldAttributeName)
    XML_DIRECT_NODE(m_italic, ThoughtLoomApplicationNamespaceUri, ItalicAttributeName)
    XML_DIRECT_NODE(m_underline, ThoughtLoomApplicationNamespaceUri, UnderlineAttributeName)
    XML_DIRECT_NODE(m_strikethrough, ThoughtLoomApplicationNamespaceUri, StrikethroughAttributeName)
    XML_DIRECT_NODE(m_size, ThoughtLoomApplicationNamespaceUri, SizeAttributeName)
    XML_DIRECT_NODE(m_color, ThoughtLoomApplicationNamespaceUri, ColorAttributeName)
END_XML_DIRECT_NODES()

const char16_t CktPrintingFont::DefaultFontName[] = u"Arial";

// These arguments set no attribute; they only fill m_absent. A new font therefore gives 8.0 from
// m_size.Get() while m_size.IsNull() is still true, which lets the printing options treat it as
// empty.
CktPrintingFont::CktPrintingFont()
    : m_name(CString(DefaultFontName)),
      m_bold(false),
      m_italic(false),
      m_underline(false),
      m_strikethrough(false),
      m_size(DefaultFontSize),
      m_color(DefaultFontColor)
{
}

CktPrintingFont::~CktPrintingFont() = default;

void CktPrintingFont::OnAfterRead(CktXmlNodeReadingContext*)
{
    // Set directly: reading is no change of the document.
    CktStoreReadDefault(m_name, m_name.GetAbsentValue());
    CktStoreReadDefault(m_bold, false);
    CktStoreReadDefault(m_italic, false);
    CktStoreReadDefault(m_underline, false);
    CktStoreReadDefault(m_strikethrough, false);
    CktStoreReadDefault(m_size, DefaultFontSize);
    CktStoreReadDefault(m_color, DefaultFontColor);
}
