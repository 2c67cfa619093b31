// The class statics of abstract document classes: as DECLARE_XML_COMPLEX_CLASS of the XML
// layer (type name, complex type map, type queries) without the factories, since no object
// of the class itself is ever made.
#pragma once

#include "TlXmlClassStatics.h"

#define DECLARE_XML_ABSTRACT_COMPLEX_CLASS(ClassName, BaseClassName) \
    DECLARE_RUNTIME_CLASS(ClassName)                                 \
    DECLARE_XML_BASE_CLASS(BaseClassName)                            \
    DECLARE_XML_SCHEMA_STATICS(ClassName, CktXmlSchemaComplexTypeMap)

#define IMPLEMENT_XML_ABSTRACT_COMPLEX_CLASS(ClassName, namespaceUri, typeName)                                \
    IMPLEMENT_XML_CLASS_RECORD(ClassName, #ClassName, nullptr)                                                \
    IMPLEMENT_XML_SCHEMA_STATICS(ClassName, CktXmlSchemaComplexTypeMap, XmlElementNodeTypeToRegister,          \
                                 namespaceUri, typeName)
