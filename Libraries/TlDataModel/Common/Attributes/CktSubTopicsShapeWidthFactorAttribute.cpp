/*
 * Registers the sub-topics shape width factor class for its Primitive type; reading and writing
 * are inherited.
 */
#include "CktSubTopicsShapeWidthFactorAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktSubTopicsShapeWidthFactorAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           ThoughtLoomPrimitiveNamespaceUri, SubTopicsShapeWidthFactorTypeName)
