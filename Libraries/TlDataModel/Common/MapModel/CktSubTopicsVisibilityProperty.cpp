/*
 * Maps the one value, m_hidden, to its XML attribute and makes that value explicit when the
 * mandatory defaults are validated.
 */
#include "CktSubTopicsVisibilityProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktSubTopicsVisibilityProperty, ThoughtLoomApplicationNamespaceUri, SubTopicsVisibilityTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktSubTopicsVisibilityProperty, ThoughtLoomApplicationNamespaceUri, SubTopicsVisibilityElementName)

BEGIN_XML_DIRECT_NODES(CktSubTopicsVisibilityProperty)
    XML_DIRECT_NODE(m_hidden, ThoughtLoomApplicationNamespaceUri, HiddenAttributeName)
END_XML_DIRECT_NODES()

CktSubTopicsVisibilityProperty::CktSubTopicsVisibilityProperty() = default;

CktSubTopicsVisibilityProperty::~CktSubTopicsVisibilityProperty() = default;

void CktSubTopicsVisibilityProperty::OnValidateMandatoryDefaultsProperty()
{
    // Only a value still at its default is written, so an explicit true stays true. The base
    // validation runs after it and finds the value set.
    if (m_hidden.IsDefault())
        m_hidden.SetValue(false);
    CktDataModelValueProperty::OnValidateMandatoryDefaultsProperty();
}
