/*
 * Registers the spacing stretch factor class for its Primitive type; reading and writing are
 * inherited.
 */
#include "CktSpacingStretchFactorAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktSpacingStretchFactorAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           ThoughtLoomPrimitiveNamespaceUri, SpacingStretchFactorTypeName)
