/*
 * Binds the colour member to its XML attribute. The element and the attribute have separate names
 * in the vocabulary, though both concern the fill colour.
 */
#include "CktFillColorProperty.h"

#include "CktColorAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktFillColorProperty, ThoughtLoomApplicationNamespaceUri, FillColorTypeName)

BEGIN_XML_DIRECT_NODES(CktFillColorProperty)
    XML_DIRECT_NODE(m_fillColor, ThoughtLoomApplicationNamespaceUri, FillColorAttributeName)
END_XML_DIRECT_NODES()

CktFillColorProperty::CktFillColorProperty() = default;

CktFillColorProperty::~CktFillColorProperty() = default;
