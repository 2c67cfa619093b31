/*
 * Binds a member object to its shared entry and answers name, type map and owner from that entry.
 * Initialize must come first, since these lookups follow the entry pointer without testing it. The
 * Preset methods then use the bound name and type map to make a node fit the member.
 */
#include "CktXmlDirectNode.h"

#include "CktXmlSchemaDirectNodeMap.h"
#include "CktXmlSchemaTypeMap.h"
#include "CktXmlTypedAttribute.h"
#include "CktXmlTypedComplexElement.h"

#include <atomic>

namespace {

std::atomic<CktXmlDirectNode::CktConstructionObserver*> g_directNodeConstructionObserver{nullptr};

}  // namespace

CktXmlDirectNode::CktXmlDirectNode()
{
    // The observer is called from the base constructor, when the derived part is not built and the
    // entry is still null. It may note the address, but must not call the pure virtual
    // GetDirectNodeType or ask for the owner.
    if (CktConstructionObserver* observer = g_directNodeConstructionObserver.load(std::memory_order_relaxed))
        observer->DirectNodeConstructed(this);
}

CktXmlDirectNode::~CktXmlDirectNode() = default;

void CktXmlDirectNode::SetConstructionObserver(CktConstructionObserver* observer)
{
    g_directNodeConstructionObserver.store(observer, std::memory_order_relaxed);
}

void CktXmlDirectNode::Initialize(const CktXmlSchemaDirectNodeMap* entry)
{
    // Bound once, when the owner is made: the spare bit is still clear.
    static_assert(alignof(CktXmlSchemaDirectNodeMap) > SpareBit);
    // Overwrites the whole word, so binding again would also clear a spare bit set since.
    m_directNodeMap = reinterpret_cast<uintptr_t>(entry);
}

void CktXmlDirectNode::AfterInitialize() {}

void CktXmlDirectNode::Suspend() {}

void CktXmlDirectNode::Resume() {}

const CktXmlName& CktXmlDirectNode::GetName() const
{
    return GetDirectNodeMap()->GetName();
}

const CktXmlSchemaTypeMap* CktXmlDirectNode::GetMemberTypeMap() const
{
    return GetDirectNodeMap()->GetMemberTypeMap();
}

CktXmlTypedComplexElement* CktXmlDirectNode::GetOwner() const
{
    const char* member = reinterpret_cast<const char*>(this);
    // A member at 0x1040 with offset 0x40 gives an owner at 0x1000, which holds only for a member
    // embedded in its owner.
    return reinterpret_cast<CktXmlTypedComplexElement*>(const_cast<char*>(member - GetDirectNodeMap()->GetMemberOffset()));
}

bool CktXmlDirectNode::IsOfDeclaredClass(const CObject* node) const
{
    const CktXmlSchemaTypeMap* map = GetMemberTypeMap();
    const CRuntimeClass* declared = map != nullptr ? map->GetTypeRuntimeClass() : nullptr;
    // Without a declared class every node passes. The node itself must not be null once a class is
    // declared.
    return declared == nullptr || node->IsKindOf(declared);
}

void CktXmlDirectNode::PresetTypedAttribute(CktXmlTypedAttribute* attribute) const
{
    if (attribute == nullptr)
        return;
    attribute->SetName(GetName());
}

void CktXmlDirectNode::PresetTypedElement(CktXmlTypedElement* element) const
{
    if (element == nullptr)
        return;
    const CktXmlSchemaTypeMap* elementMap = element->GetSchemaTypeMap();
    const CktXmlSchemaTypeMap* memberMap = GetMemberTypeMap();
    // A missing type map on either side counts as a different class, so such an element is treated
    // as needing its type stated.
    const bool same = elementMap != nullptr && memberMap != nullptr
                      && elementMap->GetTypeRuntimeClass() == memberMap->GetTypeRuntimeClass();
    const bool typed = element->GetAttributeEntries().Lookup(CktXmlElement::XmlTypeAttributeQName) != nullptr;
    // The two remaining combinations already agree, so the element is left as it is.
    if (same && typed)
        element->SetVirtual(false);
    else if (!same && !typed)
        element->SetVirtual(true);
    element->SetName(GetName());
}
