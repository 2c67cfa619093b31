#include "CktUnitAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktUnitAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           ThoughtLoomPrimitiveNamespaceUri, UnitTypeName)
