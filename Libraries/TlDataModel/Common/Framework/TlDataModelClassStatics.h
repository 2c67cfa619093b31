// The class statics of abstract document classes: as DECLARE_XML_COMPLEX_CLASS of the XML
// layer (type name, complex type map, type queries) without the factories, since no object
// of the class itself is ever made.
#pragma once

#include "TlXmlClassStatics.h"

#define DECLARE_XML_ABSTRACT_COMPLEX_CLASS(ClassName)                         \
    DECLARE_RUNTIME_CLASS(ClassName)                                          \
public:                                                                       \
    static const CktXmlName xmlTypeName##ClassName;                           \
    static CktXmlSchemaComplexTypeMap xmlSchemaTypeMap##ClassName;            \
    static const CktXmlSchemaTypeMap* GetThisSchemaTypeMap();                 \
    const CktXmlName& GetXmlTypeName() const override;                        \
    const CktXmlSchemaTypeMap* GetSchemaTypeMap() const override;

#define IMPLEMENT_XML_ABSTRACT_COMPLEX_CLASS(ClassName, BaseClassName, namespaceUri, typeName)                   \
    IMPLEMENT_RUNTIME_CLASS(ClassName, BaseClassName)                                                           \
    const CktXmlName ClassName::xmlTypeName##ClassName{CString(TlXmlStaticText(namespaceUri)),                 \
                                                       CString(TlXmlStaticText(typeName))};                    \
    CktXmlSchemaComplexTypeMap ClassName::xmlSchemaTypeMap##ClassName(                                          \
        ClassName::xmlTypeName##ClassName, &ClassName::class##ClassName, XmlElementNodeTypeToRegister);        \
    const CktXmlSchemaTypeMap* ClassName::GetThisSchemaTypeMap() { return &xmlSchemaTypeMap##ClassName; }     \
    const CktXmlName& ClassName::GetXmlTypeName() const { return xmlTypeName##ClassName; }                    \
    const CktXmlSchemaTypeMap* ClassName::GetSchemaTypeMap() const { return &xmlSchemaTypeMap##ClassName; }
