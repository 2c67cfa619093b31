/*
 * Maps the shape at one end of a relationship to its XML attribute, fills in NoArrow where
 * mandatory defaults are required, and clears the run-time index on deletion.
 */
#include "CktConnectionStyleProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktConnectionStyleProperty, ThoughtLoomApplicationNamespaceUri, ConnectionStyleTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktConnectionStyleProperty, ThoughtLoomApplicationNamespaceUri, ConnectionStyleElementName)

BEGIN_XML_DIRECT_NODES(CktConnectionStyleProperty)
    XML_DIRECT_NODE(m_connectionShape, ThoughtLoomApplicationNamespaceUri, ConnectionShapeAttributeName)
END_XML_DIRECT_NODES()

CktConnectionStyleProperty::CktConnectionStyleProperty() = default;

CktConnectionStyleProperty::~CktConnectionStyleProperty() = default;

bool CktConnectionStyleProperty::IsMergedInRange()
{
    return true;
}

void CktConnectionStyleProperty::OnBeforeDelete()
{
    // The base step runs while GetArrayIndex still answers the old index; clearing it first would
    // make the node pass for index 0 during that step.
    CktDataModelValueProperty::OnBeforeDelete();
    m_arrayIndex = 0;
}

void CktConnectionStyleProperty::OnValidateMandatoryDefaultsProperty()
{
    if (m_connectionShape.IsDefault())
        m_connectionShape.SetValue(kConnectionShapeNoArrow);
    CktDataModelValueProperty::OnValidateMandatoryDefaultsProperty();
}
