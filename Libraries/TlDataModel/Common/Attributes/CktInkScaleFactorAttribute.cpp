/*
 * Ties the ink scale factor attribute to its Primitive type name.
 */
#include "CktInkScaleFactorAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktInkScaleFactorAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           ThoughtLoomPrimitiveNamespaceUri, InkScaleFactorTypeName)
