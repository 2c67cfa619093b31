/*
 * Adds a has-access attribute to the general user entry and registers it with the base class as
 * the entry's flag.
 */
#include "CktAccessProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktAccessProperty, ThoughtLoomApplicationNamespaceUri, AccessTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktAccessProperty, ThoughtLoomApplicationNamespaceUri, AccessElementName)

BEGIN_XML_DIRECT_NODES(CktAccessProperty)
    XML_DIRECT_NODE(m_hasAccess, ThoughtLoomApplicationNamespaceUri, HasAccessAttributeName)
END_XML_DIRECT_NODES()

CktAccessProperty::CktAccessProperty()
{
    // The base keeps no flag of its own for this; it is given this member, already constructed
    // when the body runs.
    SetFlagValue(&m_hasAccess);
}

CktAccessProperty::~CktAccessProperty() = default;
