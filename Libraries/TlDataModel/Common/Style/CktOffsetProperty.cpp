/*
 * Stores a topic's offset as two coordinates and an optional priority, each tied to an XML
 * attribute.
 */
#include "CktOffsetProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktOffsetProperty, ThoughtLoomApplicationNamespaceUri, OffsetTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktOffsetProperty, ThoughtLoomApplicationNamespaceUri, OffsetElementName)

BEGIN_XML_DIRECT_NODES(CktOffsetProperty)
    XML_DIRECT_NODE(m_cx, ThoughtLoomApplicationNamespaceUri, CxAttributeName)
    XML_DIRECT_NODE(m_cy, ThoughtLoomApplicationNamespaceUri, CyAttributeName)
    XML_DIRECT_NODE(m_offsetPriority, ThoughtLoomApplicationNamespaceUri, OffsetPriorityAttributeName)
END_XML_DIRECT_NODES()

CktOffsetProperty::CktOffsetProperty() = default;

CktOffsetProperty::~CktOffsetProperty() = default;

void CktOffsetProperty::SetOffset(float cx, float cy)
{
    m_cx.SetValue(cx);
    m_cy.SetValue(cy);
}

void CktOffsetProperty::SetOffsetPriority(uint32_t priority)
{
    // "None" is kept as an absent value, which GetOffsetPriority turns back into NoOffsetPriority.
    // A priority of 0 is a real one and is stored, so it must not be treated as empty.
    if (priority == NoOffsetPriority)
        m_offsetPriority.SetNull();
    else
        m_offsetPriority.SetValue(priority);
}

bool CktOffsetProperty::IsDirtyPropagatedToObject()
{
    return false;
}
