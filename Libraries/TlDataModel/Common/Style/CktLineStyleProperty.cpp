/*
 * Ties a line's dash style and width to their XML attributes and, when the mandatory defaults are
 * validated, replaces values still at default with concrete ones.
 */
#include "CktLineStyleProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktLineStyleProperty, ThoughtLoomApplicationNamespaceUri, LineStyleTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktLineStyleProperty, ThoughtLoomApplicationNamespaceUri, LineStyleElementName)

BEGIN_XML_DIRECT_NODES(CktLineStyleProperty)
    XML_DIRECT_NODE(m_lineDashStyle, ThoughtLoomApplicationNamespaceUri, LineDashStyleAttributeName)
    XML_DIRECT_NODE(m_lineWidth, ThoughtLoomApplicationNamespaceUri, LineWidthAttributeName)
END_XML_DIRECT_NODES()

CktLineStyleProperty::CktLineStyleProperty() = default;

CktLineStyleProperty::~CktLineStyleProperty() = default;

bool CktLineStyleProperty::IsMergedInRange()
{
    return true;
}

void CktLineStyleProperty::OnValidateMandatoryDefaultsProperty()
{
    // Only a value still at default is filled: a width already set to 3.0 stays 3.0, while a
    // defaulted dash style beside it becomes solid.
    if (m_lineDashStyle.IsDefault())
        m_lineDashStyle.SetValue(kLineDashStyleSolid);
    if (m_lineWidth.IsDefault())
        m_lineWidth.SetValue(1.5f);
    CktDataModelValueProperty::OnValidateMandatoryDefaultsProperty();
}
