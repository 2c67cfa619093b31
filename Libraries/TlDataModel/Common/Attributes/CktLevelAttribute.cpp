/*
 * Ties the level attribute to its type name in the Primitive namespace.
 */
#include "CktLevelAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktLevelAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           ThoughtLoomPrimitiveNamespaceUri, LevelTypeName)
