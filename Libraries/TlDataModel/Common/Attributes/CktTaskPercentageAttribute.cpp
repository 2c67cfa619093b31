/*
 * Registers the task percentage class for its Primitive type; reading and writing are inherited.
 */
#include "CktTaskPercentageAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktTaskPercentageAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           ThoughtLoomPrimitiveNamespaceUri, TaskPercentageTypeName)
