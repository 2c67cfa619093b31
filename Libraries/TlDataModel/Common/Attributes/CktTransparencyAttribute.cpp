/*
 * Registers the transparency class for its Primitive type; reading and writing are inherited.
 */
#include "CktTransparencyAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktTransparencyAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           ThoughtLoomPrimitiveNamespaceUri, TransparencyTypeName)
