#include "CktSpacingStretchFactorAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktSpacingStretchFactorAttribute, CktXmlFloatAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           ThoughtLoomPrimitiveNamespaceUri, SpacingStretchFactorTypeName)
