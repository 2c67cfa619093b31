/*
 * Binds the fill colour to its XML attribute and adds no default, so a colour missing from the
 * file stays absent and can be told from any stored colour.
 */
#include "CktBackgroundFillProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktBackgroundFillProperty, ThoughtLoomApplicationNamespaceUri, BackgroundFillTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktBackgroundFillProperty, ThoughtLoomApplicationNamespaceUri, BackgroundFillElementName)

BEGIN_XML_DIRECT_NODES(CktBackgroundFillProperty)
    XML_DIRECT_NODE(m_fillColor, ThoughtLoomApplicationNamespaceUri, FillColorAttributeName)
END_XML_DIRECT_NODES()

CktBackgroundFillProperty::CktBackgroundFillProperty() = default;

CktBackgroundFillProperty::~CktBackgroundFillProperty() = default;
