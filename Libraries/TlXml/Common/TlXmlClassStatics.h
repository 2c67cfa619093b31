// The statics and factories every bound class of the XML layer and of the data model has,
// named after the class: the run-time class (classX), the schema type name (xmlTypeNameX),
// the type map that holds the class's pool (xmlSchemaTypeMapX), the type queries, and for
// elements New and NewAndAdd, which revive a pooled object before they allocate.
//
//   class CktTopic : public CktXmlTypedComplexElement {
//       DECLARE_XML_SCHEMA_CLASS(CktTopic, CktXmlSchemaComplexTypeMap)
//       DECLARE_XML_ELEMENT_FACTORY(CktTopic)
//       ...
//   };
//   IMPLEMENT_XML_SCHEMA_CLASS(CktTopic, CktXmlTypedComplexElement, CktXmlSchemaComplexTypeMap,
//                              XmlElementNodeTypeToRegister, CoreNamespaceUri, u"Topic")
//   IMPLEMENT_XML_ELEMENT_FACTORY(CktTopic)
//
// In the source, the record, the name and the type map are defined in this order, so the
// static initialiser registers the run-time class, builds the name and then the map.
#pragma once

#include "CRuntimeClass.h"

#define DECLARE_XML_SCHEMA_CLASS(ClassName, TypeMapClass)                     \
    DECLARE_CREATABLE_CLASS(ClassName)                                        \
public:                                                                       \
    static const CktXmlName xmlTypeName##ClassName;                           \
    static TypeMapClass xmlSchemaTypeMap##ClassName;                          \
    const CktXmlName& GetXmlTypeName() const override;                        \
    const CktXmlSchemaTypeMap* GetSchemaTypeMap() const override;

#define IMPLEMENT_XML_SCHEMA_CLASS(ClassName, BaseClassName, TypeMapClass, registerKind, namespaceUri, typeName) \
    IMPLEMENT_CREATABLE_CLASS(ClassName, BaseClassName)                                                         \
    const CktXmlName ClassName::xmlTypeName##ClassName{CString(namespaceUri), CString(typeName)};              \
    TypeMapClass ClassName::xmlSchemaTypeMap##ClassName(ClassName::xmlTypeName##ClassName,                     \
                                                        &ClassName::class##ClassName, registerKind);           \
    const CktXmlName& ClassName::GetXmlTypeName() const { return xmlTypeName##ClassName; }                    \
    const CktXmlSchemaTypeMap* ClassName::GetSchemaTypeMap() const { return &xmlSchemaTypeMap##ClassName; }

#define DECLARE_XML_ELEMENT_FACTORY(ClassName)                                          \
public:                                                                                 \
    CktXmlResurrectionPool* GetResurrectionPool() override;                             \
    static ClassName* New(CktXmlContext* context);                                      \
    static ClassName* NewAndAdd(CktXmlElement* parent, const CktXmlName& name);

#define IMPLEMENT_XML_ELEMENT_FACTORY(ClassName)                                                        \
    CktXmlResurrectionPool* ClassName::GetResurrectionPool()                                            \
    {                                                                                                   \
        return &xmlSchemaTypeMap##ClassName.GetResurrectionPool();                                      \
    }                                                                                                   \
    ClassName* ClassName::New(CktXmlContext* context)                                                   \
    {                                                                                                   \
        CktXmlSimpleNode* revived = xmlSchemaTypeMap##ClassName.GetResurrectionPool().ResurrectNode();  \
        ClassName* node = revived != nullptr ? static_cast<ClassName*>(revived) : new ClassName();      \
        CktXmlElement::InitializeNewElement(node, context);                                             \
        return node;                                                                                    \
    }                                                                                                   \
    ClassName* ClassName::NewAndAdd(CktXmlElement* parent, const CktXmlName& name)                      \
    {                                                                                                   \
        CktXmlSimpleNode* revived = xmlSchemaTypeMap##ClassName.GetResurrectionPool().ResurrectNode();  \
        ClassName* node = revived != nullptr ? static_cast<ClassName*>(revived) : new ClassName();      \
        CktXmlElement::InitializeNewElementAndAdd(node, parent, name);                                  \
        return node;                                                                                    \
    }
