/*
 * Holds the two scroll offsets as float attributes and writes them as a single modification. The
 * object is also its own child element base, which receives a pointer to it at construction.
 */
#include "CktScrollPositionProperty.h"

#include "CktOffsetAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktScrollPositionProperty, ThoughtLoomApplicationNamespaceUri, ScrollPositionTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktScrollPositionProperty, ThoughtLoomApplicationNamespaceUri, ScrollPositionElementName)

BEGIN_XML_DIRECT_NODES(CktScrollPositionProperty)
    XML_DIRECT_NODE(m_cx, ThoughtLoomApplicationNamespaceUri, CxAttributeName)
    XML_DIRECT_NODE(m_cy, ThoughtLoomApplicationNamespaceUri, CyAttributeName)
END_XML_DIRECT_NODES()

CktScrollPositionProperty::CktScrollPositionProperty() : CktDataModelValuePropertyChildElement(this) {}

CktScrollPositionProperty::~CktScrollPositionProperty() = default;

// Both writes must stay between BeforeModified and AfterModified, which have to remain paired.
// Values equal to the stored ones go the same way, with no early exit.
void CktScrollPositionProperty::SetScrollOffset(float x, float y)
{
    BeforeModified();
    m_cx.SetValue(x);
    m_cy.SetValue(y);
    AfterModified();
}

bool CktScrollPositionProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktScrollPositionProperty::IsModifyingNonEditableDocument()
{
    return true;
}
