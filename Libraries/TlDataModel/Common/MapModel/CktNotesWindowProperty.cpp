/*
 * Binds the visible flag of the notes window to its XML attribute and reports a change of it
 * through the modification calls, but without rollback deltas.
 */
#include "CktNotesWindowProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktNotesWindowProperty, ThoughtLoomApplicationNamespaceUri, NotesWindowTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktNotesWindowProperty, ThoughtLoomApplicationNamespaceUri, NotesWindowElementName)

BEGIN_XML_DIRECT_NODES(CktNotesWindowProperty)
    XML_DIRECT_NODE(m_visible, ThoughtLoomApplicationNamespaceUri, VisibleAttributeName)
END_XML_DIRECT_NODES()

CktNotesWindowProperty::CktNotesWindowProperty() : CktDataModelValuePropertyChildElement(this)
{
    SetAlwaysSerializable(false);
}

CktNotesWindowProperty::~CktNotesWindowProperty() = default;

void CktNotesWindowProperty::SetVisible(bool visible)
{
    // Keep the assignment between these two calls, or the new value falls outside the change they
    // announce.
    BeforeModified();
    m_visible.SetValue(visible);
    AfterModified();
}

bool CktNotesWindowProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}
