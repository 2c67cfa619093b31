/*
 * Binds the read-only flag of notes to its XML attribute. The class adds no logic of its own and
 * relies on its base and the value member.
 */
#include "CktNotesPermissionsProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktNotesPermissionsProperty, ThoughtLoomApplicationNamespaceUri, NotesPermissionsTypeName)

BEGIN_XML_DIRECT_NODES(CktNotesPermissionsProperty)
    XML_DIRECT_NODE(m_readOnly, ThoughtLoomApplicationNamespaceUri, ReadOnlyAttributeName)
END_XML_DIRECT_NODES()

CktNotesPermissionsProperty::CktNotesPermissionsProperty() = default;

CktNotesPermissionsProperty::~CktNotesPermissionsProperty() = default;
