/*
 * Binds the colour value m_textColor to its XML attribute name; the value is read and set through
 * the public member, as no accessors exist.
 */
#include "CktTextColorProperty.h"

#include "CktColorAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTextColorProperty, ThoughtLoomApplicationNamespaceUri, TextColorTypeName)

BEGIN_XML_DIRECT_NODES(CktTextColorProperty)
    XML_DIRECT_NODE(m_textColor, ThoughtLoomApplicationNamespaceUri, TextColorAttributeName)
END_XML_DIRECT_NODES()

CktTextColorProperty::CktTextColorProperty() = default;

CktTextColorProperty::~CktTextColorProperty() = default;
