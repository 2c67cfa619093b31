/*
 * Registers a simple-type XML attribute class under the Primitive namespace's zoom factor type
 * name.
 */
#include "CktZoomFactorAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktZoomFactorAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           ThoughtLoomPrimitiveNamespaceUri, ZoomFactorTypeName)
