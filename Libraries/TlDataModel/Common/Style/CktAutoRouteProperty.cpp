/*
 * Stores the routing switch as an XML attribute and completes it after reading, so that an absent
 * attribute ends up as true.
 */
#include "CktAutoRouteProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktAutoRouteProperty, ThoughtLoomApplicationNamespaceUri, AutoRouteTypeName)

BEGIN_XML_DIRECT_NODES(CktAutoRouteProperty)
    XML_DIRECT_NODE(m_autoRouting, ThoughtLoomApplicationNamespaceUri, AutoRouteAttributeName)
END_XML_DIRECT_NODES()

CktAutoRouteProperty::CktAutoRouteProperty() = default;

CktAutoRouteProperty::~CktAutoRouteProperty() = default;

bool CktAutoRouteProperty::IsMergedInRange()
{
    return true;
}

// The base finishes its own work first. A value that was read, including false, is kept; only an
// absent one is filled in.
void CktAutoRouteProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    CktDataModelValueProperty::OnAfterRead(context);
    // Set directly: reading is no change of the document.
    if (m_autoRouting.IsNull())
        m_autoRouting.AttributeMember::SetValue(true);
}
