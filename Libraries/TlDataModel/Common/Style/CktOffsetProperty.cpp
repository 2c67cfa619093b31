#include "CktOffsetProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktOffsetProperty, ThoughtLoomApplicationNamespaceUri, OffsetTypeName)

BEGIN_XML_DIRECT_NODES(CktOffsetProperty)
    XML_DIRECT_NODE(m_cx, ThoughtLoomApplicationNamespaceUri, CxAttributeName)
    XML_DIRECT_NODE(m_cy, ThoughtLoomApplicationNamespaceUri, CyAttributeName)
    XML_DIRECT_NODE(m_offsetPriority, ThoughtLoomApplicationNamespaceUri, OffsetPriorityAttributeName)
END_XML_DIRECT_NODES()

CktOffsetProperty::CktOffsetProperty() = default;

CktOffsetProperty::~CktOffsetProperty() = default;
