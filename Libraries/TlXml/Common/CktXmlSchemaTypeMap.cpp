/*
 * Turns a schema type into live nodes: a create method gets an object of the bound class, checks
 * what that class derives from, then sets context and name. CreateElement and CreateAttribute also
 * run the four creation hooks, which the PreCreate methods leave to their caller. Both paths go
 * through CreateObject, which tries the pool before the class factory. Maps are handled through
 * const pointers, so the pool, the class cache and the schema state are mutable.
 */
#include "CktXmlSchemaTypeMap.h"

#include "CktXmlAttribute.h"
#include "CktXmlElement.h"
#include "CktXmlSchemaTypeRegistry.h"
#include "CktXmlSchemaTypeRegistryVisitor.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlSchemaTypeMap, CObject)

CktXmlSchemaTypeMap::CktXmlSchemaTypeMap(const CktXmlName& typeName, const CRuntimeClass* runtimeClass,
                                         EktXmlNodeTypeToRegister kind)
    : m_typeName(typeName), m_pRuntimeClass(runtimeClass)
{
    // A derived constructor has yet to run here, so registration may store the pointer but must
    // not rely on the map's virtual methods.
    CktXmlSchemaTypeRegistry::RegisterType(typeName, this, kind);
}

CktXmlSchemaTypeMap::~CktXmlSchemaTypeMap()
{
    // Removal reads the map's type name, which still exists because members are destroyed after
    // this body.
    CktXmlSchemaTypeRegistry::UnregisterType(this);
}

// Answers from a one-entry cache keyed by the run-time class, so the three derivation checks are
// repeated only when the class changes. An element class gives 1 + 2 = 3, an attribute class 1 + 4
// = 5.
uint8_t CktXmlSchemaTypeMap::KindsOf(const CObject* object) const
{
    const CRuntimeClass* runtimeClass = object->GetRuntimeClass();
    if (runtimeClass != m_pKindsClass) {
        uint8_t kinds = 0;
        if (runtimeClass->IsDerivedFrom(&CktXmlSimpleNode::classCktXmlSimpleNode))
            kinds |= NodeKindBit;
        if (runtimeClass->IsDerivedFrom(&CktXmlElement::classCktXmlElement))
            kinds |= ElementKindBit;
        if (runtimeClass->IsDerivedFrom(&CktXmlAttribute::classCktXmlAttribute))
            kinds |= AttributeKindBit;
        m_kinds = kinds;
        m_pKindsClass = runtimeClass;
    }
    return m_kinds;
}

CktXmlSimpleNode* CktXmlSchemaTypeMap::CreateObject() const
{
    if (CktXmlSimpleNode* node = m_pool.ResurrectNode())
        return node;
    CObject* object = m_pRuntimeClass->CreateObject();
    if (object == nullptr)
        return nullptr;
    // The static_cast below checks nothing, so an object that is not a node has to be dropped
    // first.
    if ((KindsOf(object) & NodeKindBit) == 0) {
        delete object;
        return nullptr;
    }
    return static_cast<CktXmlSimpleNode*>(object);
}

CktXmlElement* CktXmlSchemaTypeMap::PreCreateElement(CktXmlContext* context, const CktXmlName& name, const CktXmlSchemaTypeMap* map)
{
    if (map == nullptr || !map->CanCreateObject())
        return nullptr;
    CktXmlSimpleNode* node = map->CreateObject();
    if (node == nullptr)
        return nullptr;
    if ((map->KindsOf(node) & ElementKindBit) == 0) {
        node->Free();
        return nullptr;
    }
    CktXmlElement* element = static_cast<CktXmlElement*>(node);
    element->SetContext(context);
    // A local index of 0 means no name was given, and the element keeps the one it has.
    // PreCreateAttribute has no such test and sets the name in every case.
    if (name.GetLocalIndex() != 0)
        element->SetName(name);
    return element;
}

CktXmlAttribute* CktXmlSchemaTypeMap::PreCreateAttribute(CktXmlContext* context, const CktXmlName& name, const CktXmlSchemaTypeMap* map)
{
    if (map == nullptr || !map->CanCreateObject())
        return nullptr;
    CktXmlSimpleNode* node = map->CreateObject();
    if (node == nullptr)
        return nullptr;
    if ((map->KindsOf(node) & AttributeKindBit) == 0) {
        node->Free();
        return nullptr;
    }
    CktXmlAttribute* attribute = static_cast<CktXmlAttribute*>(node);
    attribute->SetContext(context);
    attribute->SetName(name);
    return attribute;
}

CktXmlElement* CktXmlSchemaTypeMap::CreateElement(CktXmlContext* context, const CktXmlName& name) const
{
    CktXmlElement* element = PreCreateElement(context, name, this);
    if (element != nullptr) {
        // The hooks run in this fixed order, and only once context and name are set.
        element->BeforeInitialize();
        element->BeforeCreate();
        element->AfterCreate();
        element->AfterInitialize();
    }
    return element;
}

CktXmlAttribute* CktXmlSchemaTypeMap::CreateAttribute(CktXmlContext* context, const CktXmlName& name) const
{
    CktXmlAttribute* attribute = PreCreateAttribute(context, name, this);
    if (attribute != nullptr) {
        attribute->BeforeInitialize();
        attribute->BeforeCreate();
        attribute->AfterCreate();
        attribute->AfterInitialize();
    }
    return attribute;
}

void CktXmlSchemaTypeMap::AcceptSchemaTypeRegistryVisitor(CktXmlSchemaTypeRegistryVisitor& visitor) const
{
    visitor.VisitGenericTypeMap(*this);
}

// With the flag cleared, the registry's next visitor pass reaches this map again.
void CktXmlSchemaTypeMap::UninitializeSchemaType() const
{
    m_initialized = false;
}
