/*
 * Ties the name, size and colour of the notes font to XML attributes and sees to it that all three
 * hold a value. The hooks for reading and for creating share one completion step and run it before
 * the base class, which therefore works on a complete font either way.
 */
#include "CktNotesDefaultFontProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktNotesDefaultFontProperty, ThoughtLoomApplicationNamespaceUri, NotesDefaultFontTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktNotesDefaultFontProperty, ThoughtLoomApplicationNamespaceUri, NotesDefaultFontElementName)

BEGIN_XML_DIRECT_NODES(CktNotesDefaultFontProperty)
    XML_DIRECT_NODE(m_name, ThoughtLoomApplicationNamespaceUri, NameAttributeName)
    XML_DIRECT_NODE(m_size, ThoughtLoomApplicationNamespaceUri, SizeAttributeName)
    XML_DIRECT_NODE(m_color, ThoughtLoomApplicationNamespaceUri, ColorAttributeName)
END_XML_DIRECT_NODES()

CktNotesDefaultFontProperty::CktNotesDefaultFontProperty() = default;

CktNotesDefaultFontProperty::~CktNotesDefaultFontProperty() = default;

void CktNotesDefaultFontProperty::AfterReadOrCreate()
{
    // The stored name stays "Arial"; fontconfig maps it to a face when it is drawn.
    if (m_name.IsNull())
        m_name.SetValue(CString(u"Arial"));
    if (m_color.IsNull())
        m_color.SetValue(0xFF000000u);
    // Each value is tested alone: a file giving only a size of 12 keeps 12 and gains the name and
    // colour.
    if (m_size.IsNull())
        m_size.SetValue(10.0f);
}

void CktNotesDefaultFontProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    AfterReadOrCreate();
    CktDataModelValueProperty::OnAfterRead(context);
}

void CktNotesDefaultFontProperty::OnAfterCreate()
{
    AfterReadOrCreate();
    CktDataModelValueProperty::OnAfterCreate();
}
