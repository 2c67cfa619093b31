/*
 * Stores the notes markup through its XHTML base class and adds a plain preview text as an
 * attribute. Replacing or emptying the markup also clears the preview.
 */
#include "CktNotesXhtmlDataProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktNotesXhtmlDataProperty, ThoughtLoomApplicationNamespaceUri, NotesXhtmlDataTypeName)

BEGIN_XML_DIRECT_NODES(CktNotesXhtmlDataProperty)
    XML_DIRECT_NODE(m_previewPlainText, ThoughtLoomApplicationNamespaceUri, PreviewPlainTextAttributeName)
END_XML_DIRECT_NODES()

CktNotesXhtmlDataProperty::CktNotesXhtmlDataProperty() = default;

CktNotesXhtmlDataProperty::~CktNotesXhtmlDataProperty() = default;

bool CktNotesXhtmlDataProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktNotesXhtmlDataProperty::IsModifyingDocument()
{
    return true;
}

void CktNotesXhtmlDataProperty::Empty()
{
    m_previewPlainText.SetNull();
    CktDataModelXhtmlDataProperty::Empty();
}

void CktNotesXhtmlDataProperty::ReadXhtmlFromFile(CFile* file)
{
    // The preview describes the old markup, so it is dropped before the file is read and nothing
    // here fills it again.
    m_previewPlainText.SetNull();
    CktDataModelXhtmlDataProperty::ReadXhtmlFromFile(file);
}
