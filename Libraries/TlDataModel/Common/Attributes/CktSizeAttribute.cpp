/*
 * Registers the size attribute class under its type name in the Primitive namespace.
 */
#include "CktSizeAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktSizeAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           ThoughtLoomPrimitiveNamespaceUri, SizeTypeName)
