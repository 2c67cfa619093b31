#include "CktOffsetPriorityAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktOffsetPriorityAttribute, CktXmlUnsignedIntAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           ThoughtLoomPrimitiveNamespaceUri, OffsetPriorityTypeName)
