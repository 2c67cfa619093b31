/*
 * Maps the offset and opacity members of the 3-D effect to the attribute names under which they
 * are read and written. No default is supplied here, so an absent attribute leaves its member
 * null.
 */
#include "CktThreeDLookProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktThreeDLookProperty, ThoughtLoomApplicationNamespaceUri, ThreeDLookTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktThreeDLookProperty, ThoughtLoomApplicationNamespaceUri, ThreeDLookElementName)

BEGIN_XML_DIRECT_NODES(CktThreeDLookProperty)
    XML_DIRECT_NODE(m_cx, ThoughtLoomApplicationNamespaceUri, CxAttributeName)
    XML_DIRECT_NODE(m_cy, ThoughtLoomApplicationNamespaceUri, CyAttributeName)
    XML_DIRECT_NODE(m_alpha, ThoughtLoomApplicationNamespaceUri, AlphaAttributeName)
END_XML_DIRECT_NODES()

CktThreeDLookProperty::CktThreeDLookProperty() = default;

CktThreeDLookProperty::~CktThreeDLookProperty() = default;
