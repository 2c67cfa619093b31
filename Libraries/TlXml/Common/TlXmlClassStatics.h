// The statics and factories every bound class of the XML layer and of the data model has,
// named after the class: the run-time class (classX), the schema type name (xmlTypeNameX),
// the type map that holds the class's pool (xmlSchemaTypeMapX), the type queries, and for
// elements New and NewAndAdd, which revive a pooled object before they allocate.
//
// A document class (a typed complex element) uses the short forms. The class names its base
// once, in DECLARE_XML_COMPLEX_CLASS (as BaseClass); the source's macros use that.
//
//   // CktTopic.h
//   class CktTopic : public CktXmlTypedComplexElement {
//       DECLARE_XML_COMPLEX_CLASS(CktTopic, CktXmlTypedComplexElement)
//       DECLARE_XML_GLOBAL_ELEMENT(CktTopic)        // only for document and clip roots
//       DECLARE_XML_ELEMENT_NAME(CktTopic)          // only when owners find it by one name
//       DECLARE_XML_DIRECT_NODES()                  // only for classes with direct members
//   public:
//       CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_label;
//       CktXmlDirectElement<CktTopicText> m_text;
//       CktXmlDirectElementList<CktTopic> m_subTopics;
//   };
//
//   // CktTopic.cpp (include "CktXmlSchemaComplexTypeMap.h" and, for roots,
//   // "CktXmlSchemaGlobalElementMap.h")
//   IMPLEMENT_XML_COMPLEX_CLASS(CktTopic, CoreNamespaceUri, u"Topic")
//   IMPLEMENT_XML_GLOBAL_ELEMENT(CktTopic, CoreNamespaceUri, u"Topic")
//   IMPLEMENT_XML_ELEMENT_NAME(CktTopic, CoreNamespaceUri, u"Topic")
//   BEGIN_XML_DIRECT_NODES(CktTopic)
//       XML_DIRECT_NODE(m_label, CoreNamespaceUri, u"Label")
//       XML_DIRECT_NODE(m_text, CoreNamespaceUri, u"Text")
//       XML_DIRECT_NODE(m_subTopics, CoreNamespaceUri, u"Topic")
//   END_XML_DIRECT_NODES()
//
// Tests/TlXml/CktTestNote.h is a worked example with every kind of member.
//
// Order of the statics: in the source, the record, the type name, the type map and the global
// element maps are defined in this order, so the static initialiser registers the run-time
// class, builds the name, then the map (which enters the type registry) and then the global
// element maps. Nothing here depends on the order in which the sources or the libraries are
// initialised: the registries are null pointers until the first registration makes them, the
// name tables are made on first use, and the names are built from constant texts only (the
// macros refuse a CString, whose own initialisation could come later).
#pragma once

#include "CRuntimeClass.h"

#include <type_traits>

// Accepts only constant UTF-16 texts (exported char16_t arrays or literals).
inline constexpr const char16_t* TlXmlStaticText(const char16_t* text)
{
    return text;
}

// The class's base, named once: the definitions below reach it as ClassName::BaseClass.
#define DECLARE_XML_BASE_CLASS(BaseClassName) \
public:                                       \
    using BaseClass = BaseClassName;

// The run-time class record under a record name, with the base's record and the factory.
#define IMPLEMENT_XML_CLASS_RECORD(ClassName, recordName, factory)                                             \
    static_assert(std::is_base_of_v<ClassName::BaseClass, ClassName>, "BaseClass is a base of " #ClassName);   \
    IMPLEMENT_RUNTIME_CLASS_RECORD_NAMED(ClassName, recordName, ClassName::BaseClass::GetThisClass(), factory)

// The schema statics without the run-time class (shared by the creatable and abstract classes).
#define DECLARE_XML_SCHEMA_STATICS(ClassName, TypeMapClass)                   \
public:                                                                       \
    static const CktXmlName xmlTypeName##ClassName;                           \
    static TypeMapClass xmlSchemaTypeMap##ClassName;                          \
    static const CktXmlSchemaTypeMap* GetThisSchemaTypeMap();                 \
    const CktXmlName& GetXmlTypeName() const override;                        \
    const CktXmlSchemaTypeMap* GetSchemaTypeMap() const override;

#define IMPLEMENT_XML_SCHEMA_STATICS(ClassName, TypeMapClass, registerKind, namespaceUri, typeName)              \
    const CktXmlName ClassName::xmlTypeName##ClassName{CString(TlXmlStaticText(namespaceUri)),                  \
                                                       CString(TlXmlStaticText(typeName))};                     \
    TypeMapClass ClassName::xmlSchemaTypeMap##ClassName(ClassName::xmlTypeName##ClassName,                      \
                                                        &ClassName::class##ClassName, registerKind);            \
    const CktXmlSchemaTypeMap* ClassName::GetThisSchemaTypeMap() { return &xmlSchemaTypeMap##ClassName; }      \
    const CktXmlName& ClassName::GetXmlTypeName() const { return xmlTypeName##ClassName; }                     \
    const CktXmlSchemaTypeMap* ClassName::GetSchemaTypeMap() const { return &xmlSchemaTypeMap##ClassName; }

#define DECLARE_XML_SCHEMA_CLASS(ClassName, BaseClassName, TypeMapClass) \
    DECLARE_CREATABLE_CLASS(ClassName)                                   \
    DECLARE_XML_BASE_CLASS(BaseClassName)                                \
    DECLARE_XML_SCHEMA_STATICS(ClassName, TypeMapClass)

// The class registered under another record name (test stand-ins for classes made elsewhere).
#define IMPLEMENT_XML_SCHEMA_CLASS_NAMED(ClassName, recordName, TypeMapClass, registerKind, namespaceUri, typeName) \
    CObject* ClassName::CreateObject() { return new ClassName; }                                                   \
    IMPLEMENT_XML_CLASS_RECORD(ClassName, recordName, &ClassName::CreateObject)                                    \
    IMPLEMENT_XML_SCHEMA_STATICS(ClassName, TypeMapClass, registerKind, namespaceUri, typeName)

#define IMPLEMENT_XML_SCHEMA_CLASS(ClassName, TypeMapClass, registerKind, namespaceUri, typeName) \
    IMPLEMENT_XML_SCHEMA_CLASS_NAMED(ClassName, #ClassName, TypeMapClass, registerKind, namespaceUri, typeName)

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

// A typed complex element class: the statics with a complex type map registered as an
// element type, the type queries, the pool, New and NewAndAdd.
#define DECLARE_XML_COMPLEX_CLASS(ClassName, BaseClassName)                         \
    DECLARE_XML_SCHEMA_CLASS(ClassName, BaseClassName, CktXmlSchemaComplexTypeMap)  \
    DECLARE_XML_ELEMENT_FACTORY(ClassName)

#define IMPLEMENT_XML_COMPLEX_CLASS(ClassName, namespaceUri, typeName)                                         \
    IMPLEMENT_XML_SCHEMA_CLASS(ClassName, CktXmlSchemaComplexTypeMap, XmlElementNodeTypeToRegister,            \
                               namespaceUri, typeName)                                                         \
    IMPLEMENT_XML_ELEMENT_FACTORY(ClassName)

// The global element map of a class that can be the root of a document or clip; New names a
// new object after it. A class with a second root name adds DECLARE_XML_SECOND_GLOBAL_ELEMENT
// (the static ends in 0 and is registered, but New keeps the first name).
#define DECLARE_XML_GLOBAL_ELEMENT(ClassName)                                          \
public:                                                                                \
    static const CktXmlSchemaGlobalElementMap xmlSchemaGlobalElementMap##ClassName;    \
    const CktXmlSchemaGlobalElementMap* GetSchemaGlobalElementMap() const override;

#define IMPLEMENT_XML_GLOBAL_ELEMENT(ClassName, namespaceUri, elementName)                                 \
    const CktXmlSchemaGlobalElementMap ClassName::xmlSchemaGlobalElementMap##ClassName(                    \
        CktXmlName(CString(TlXmlStaticText(namespaceUri)), CString(TlXmlStaticText(elementName))),         \
        &ClassName::xmlSchemaTypeMap##ClassName);                                                          \
    const CktXmlSchemaGlobalElementMap* ClassName::GetSchemaGlobalElementMap() const                       \
    {                                                                                                      \
        return &xmlSchemaGlobalElementMap##ClassName;                                                      \
    }

#define DECLARE_XML_SECOND_GLOBAL_ELEMENT(ClassName) \
public:                                              \
    static const CktXmlSchemaGlobalElementMap xmlSchemaGlobalElementMap##ClassName##0;

#define IMPLEMENT_XML_SECOND_GLOBAL_ELEMENT(ClassName, namespaceUri, elementName)                          \
    const CktXmlSchemaGlobalElementMap ClassName::xmlSchemaGlobalElementMap##ClassName##0(                 \
        CktXmlName(CString(TlXmlStaticText(namespaceUri)), CString(TlXmlStaticText(elementName))),         \
        &ClassName::xmlSchemaTypeMap##ClassName);

// The name of the element under which a class's objects stand in their owner (the property
// classes of the data model): xmlElementNameX.
#define DECLARE_XML_ELEMENT_NAME(ClassName) \
public:                                     \
    static const CktXmlName xmlElementName##ClassName;

#define IMPLEMENT_XML_ELEMENT_NAME(ClassName, namespaceUri, localName)                                     \
    const CktXmlName ClassName::xmlElementName##ClassName{CString(TlXmlStaticText(namespaceUri)),          \
                                                          CString(TlXmlStaticText(localName))};

// The binding of a class's direct members to their XML names. The list runs in declaration
// order, after the base class's members; each name is made once, on first use. Attributes
// that the schema declares unqualified are known under the namespace of the declaring type
// (the reader completes their names so), and are bound under that name too; u"" stands for
// no namespace.
#define DECLARE_XML_DIRECT_NODES() \
protected:                         \
    void InitializeDirectNodes() override;

#define BEGIN_XML_DIRECT_NODES(ClassName) \
    void ClassName::InitializeDirectNodes()  \
    {                                        \
        BaseClass::InitializeDirectNodes();

#define XML_DIRECT_NODE(member, namespaceUri, localName)                                                       \
    {                                                                                                          \
        static const CktXmlName directNodeName(CString(TlXmlStaticText(namespaceUri)),                         \
                                               CString(TlXmlStaticText(localName)));                           \
        InitializeDirectNode(member, directNodeName, member.GetDeclaredTypeMap());                             \
    }

// A member bound under a name the class of its elements owns (its xmlElementNameX).
#define XML_DIRECT_NODE_NAMED(member, name) InitializeDirectNode(member, name, member.GetDeclaredTypeMap());

#define END_XML_DIRECT_NODES() }
