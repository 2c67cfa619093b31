/*
 * Registers the schema type of the stock icon child and binds its single value, the icon type, to
 * an XML attribute, so the type is not kept as element text.
 */
#include "CktStockIconProperty.h"

#include "CktIconTypeAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktStockIconProperty, ThoughtLoomApplicationNamespaceUri, OneStockIconTypeName)

BEGIN_XML_DIRECT_NODES(CktStockIconProperty)
    XML_DIRECT_NODE(m_iconType, ThoughtLoomApplicationNamespaceUri, IconTypeAttributeName)
END_XML_DIRECT_NODES()

CktStockIconProperty::CktStockIconProperty() = default;

CktStockIconProperty::~CktStockIconProperty() = default;
