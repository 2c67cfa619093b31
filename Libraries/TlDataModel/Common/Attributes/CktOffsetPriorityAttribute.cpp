/*
 * Ties the offset priority attribute to its type name in the Primitive namespace.
 */
#include "CktOffsetPriorityAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktOffsetPriorityAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           ThoughtLoomPrimitiveNamespaceUri, OffsetPriorityTypeName)
