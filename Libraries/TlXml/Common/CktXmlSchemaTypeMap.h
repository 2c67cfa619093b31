// The binding of one schema type to one class: the type's name, the class's run-time class,
// what the schema allows (content kind) and the pool of the class's deleted objects. A type
// map registers itself in the type registry when it is made.
#pragma once

#include "CObject.h"
#include "CktXmlName.h"
#include "CktXmlResurrectionPool.h"

#include <cstdint>

class CktXmlAttribute;
class CktXmlContext;
class CktXmlElement;
class CktXmlSchemaTypeRegistryVisitor;
class CktXmlSimpleNode;

// The registry a type map goes into; any other value registers nothing.
enum EktXmlNodeTypeToRegister : int32_t {
    XmlAttributeNodeTypeToRegister = 0,
    XmlElementNodeTypeToRegister = 1
};

class CktXmlSchemaTypeMap : public CObject {
    DECLARE_RUNTIME_CLASS(CktXmlSchemaTypeMap)
public:
    // Content kinds; 0 until the schema model sets it.
    static constexpr uint32_t UnknownContentKind = 0;
    static constexpr uint32_t SimpleTypeContentKind = 15;
    static constexpr uint32_t EmptyContentKind = 16;
    static constexpr uint32_t SimpleContentKind = 32;
    static constexpr uint32_t ElementOnlyContentKind = 64;
    static constexpr uint32_t MixedContentKind = 96;

    CktXmlSchemaTypeMap(const CktXmlName& typeName, const CRuntimeClass* runtimeClass, EktXmlNodeTypeToRegister kind);
    ~CktXmlSchemaTypeMap() override;
    CktXmlSchemaTypeMap(const CktXmlSchemaTypeMap&) = delete;
    CktXmlSchemaTypeMap& operator=(const CktXmlSchemaTypeMap&) = delete;

    uint32_t GetContentKind() const { return m_contentKind; }
    void SetContentKind(uint32_t contentKind) const { m_contentKind = contentKind; }
    bool IsInitialized() const { return m_initialized; }
    void SetInitialized(bool initialized) const { m_initialized = initialized; }
    const CktXmlName& GetTypeName() const { return m_typeName; }
    const CRuntimeClass* GetTypeRuntimeClass() const { return m_pRuntimeClass; }
    CktXmlResurrectionPool& GetResurrectionPool() const { return m_pool; }
    // The map is a CktXmlSchemaComplexTypeMap (asked for every element read: no class walk).
    bool IsComplexTypeMap() const { return m_complex; }

    // The run-time class has a factory.
    bool CanCreateObject() const { return m_pRuntimeClass != nullptr && m_pRuntimeClass->m_pfnCreateObject != nullptr; }
    // A node revived from the pool, else a new object of the class.
    CktXmlSimpleNode* CreateObject() const;

    // An object of the map's class with context and name set; no hook has run. Null when the
    // class cannot make objects (or makes no element, no attribute).
    static CktXmlElement* PreCreateElement(CktXmlContext* context, const CktXmlName& name, const CktXmlSchemaTypeMap* map);
    static CktXmlAttribute* PreCreateAttribute(CktXmlContext* context, const CktXmlName& name, const CktXmlSchemaTypeMap* map);
    // The same, through the creation protocol.
    CktXmlElement* CreateElement(CktXmlContext* context, const CktXmlName& name) const;
    CktXmlAttribute* CreateAttribute(CktXmlContext* context, const CktXmlName& name) const;

    // Calls the visitor's operation for the map's kind.
    virtual void AcceptSchemaTypeRegistryVisitor(CktXmlSchemaTypeRegistryVisitor& visitor) const;
    // Forgets what the schema said (the content kind stays).
    virtual void UninitializeSchemaType() const;

protected:
    void MarkComplexTypeMap() { m_complex = true; }

private:
    static constexpr uint8_t NodeKindBit = 1;
    static constexpr uint8_t ElementKindBit = 2;
    static constexpr uint8_t AttributeKindBit = 4;
    // What the object's class derives from, found once for the class the map makes.
    uint8_t KindsOf(const CObject* object) const;

    mutable const CRuntimeClass* m_pKindsClass = nullptr;
    mutable uint8_t m_kinds = 0;
    mutable uint32_t m_contentKind = UnknownContentKind;
    mutable bool m_initialized = false;
    bool m_complex = false;
    CktXmlName m_typeName;
    const CRuntimeClass* m_pRuntimeClass;
    mutable CktXmlResurrectionPool m_pool;
};
