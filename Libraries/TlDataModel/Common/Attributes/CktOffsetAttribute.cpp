/*
 * Ties the offset attribute to its type name in the Primitive namespace.
 */
#include "CktOffsetAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktOffsetAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           ThoughtLoomPrimitiveNamespaceUri, OffsetTypeName)
