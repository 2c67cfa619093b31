/*
 * Adds one flag to a user entry and binds it to its XML attribute.
 */
#include "CktPresenceProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktPresenceProperty, ThoughtLoomApplicationNamespaceUri, PresenceTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktPresenceProperty, ThoughtLoomApplicationNamespaceUri, PresenceElementName)

BEGIN_XML_DIRECT_NODES(CktPresenceProperty)
    XML_DIRECT_NODE(m_isPresent, ThoughtLoomApplicationNamespaceUri, IsPresentAttributeName)
END_XML_DIRECT_NODES()

CktPresenceProperty::CktPresenceProperty()
{
    // Gives the base the flag's address. Done in the body, when the member is already constructed.
    SetFlagValue(&m_isPresent);
}

CktPresenceProperty::~CktPresenceProperty() = default;
