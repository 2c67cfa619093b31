/*
 * Ties member objects inside an element to the attributes and children of the same XML name.
 * During initialization each member's byte offset is recorded in the complex type map of the
 * class; later a name is looked up there and the offset is turned back into a member of this
 * object. The add hooks attach matching nodes to their members, and the remove and replace hooks
 * detach them. The map belongs to the class and not to one object, so each lookup also checks that
 * the member is really bound here.
 */
#include "CktXmlTypedComplexElement.h"

#include "CktXmlDirectAttributeBase.h"
#include "CktXmlDirectElementArrayBase.h"
#include "CktXmlDirectElementBase.h"
#include "CktXmlDirectSparseElementBase.h"
#include "CktXmlMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlTypedAttribute.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlTypedComplexElement, CktXmlTypedElement)

CktXmlTypedComplexElement::CktXmlTypedComplexElement() = default;

CktXmlTypedComplexElement::~CktXmlTypedComplexElement() = default;

uint32_t CktXmlTypedComplexElement::GetNodeTypeFlags() const
{
    return TypedComplexElementNodeKind;
}

const CktXmlSchemaComplexTypeMap* CktXmlTypedComplexElement::GetComplexTypeMap() const
{
    const CktXmlSchemaTypeMap* map = GetSchemaTypeMap();
    // The test makes the cast below valid. The callers in this class accept null, so with a plain
    // type map an element has no markers and no direct members.
    if (map == nullptr || !map->IsComplexTypeMap())
        return nullptr;
    return static_cast<const CktXmlSchemaComplexTypeMap*>(map);
}

// Content model.

bool CktXmlTypedComplexElement::HasMarkers() const
{
    return true;
}

bool CktXmlTypedComplexElement::HasAttributeMarkers() const
{
    return true;
}

bool CktXmlTypedComplexElement::CreatesRequiredNodes() const
{
    return true;
}

const CktXmlNodeList* CktXmlTypedComplexElement::GetMarkers() const
{
    const CktXmlSchemaComplexTypeMap* map = GetComplexTypeMap();
    // Points into the type map and is not a copy, so elements that use the same map share this
    // list.
    return map != nullptr ? &map->GetTemplateMarkers() : nullptr;
}

const CktXmlAttributeMarkerMap* CktXmlTypedComplexElement::GetAttributeMarkers() const
{
    const CktXmlSchemaComplexTypeMap* map = GetComplexTypeMap();
    return map != nullptr ? &map->GetAttributeMarkers() : nullptr;
}

const CktXmlAttributeNameMap* CktXmlTypedComplexElement::GetAttributeNames() const
{
    const CktXmlSchemaComplexTypeMap* map = GetComplexTypeMap();
    return map != nullptr ? &map->GetAttributeNames() : nullptr;
}

// Members.

CktXmlDirectNode* CktXmlTypedComplexElement::GetDirectNodeAt(const CktXmlSchemaDirectNodeMap& entry, int32_t objectSize) const
{
    // An entry that lies outside this object (made for a larger class that shares the type
    // map) or a member not bound yet is no member of this object.
    const uint64_t end = static_cast<uint64_t>(entry.GetMemberOffset()) + sizeof(CktXmlDirectNode);
    // Must come before the member is touched, since the address could lie past the end of the
    // object. If a CktXmlDirectNode took 16 bytes, an entry at offset 192 in a 200-byte object
    // would end at 208 and be refused, while one at offset 184 would end at 200 and pass. A size
    // of 0 skips the test, and the 64-bit sum cannot wrap for a 32-bit offset.
    if (objectSize > 0 && end > static_cast<uint64_t>(objectSize))
        return nullptr;
    const char* self = reinterpret_cast<const char*>(this);
    auto* member = reinterpret_cast<CktXmlDirectNode*>(const_cast<char*>(self + entry.GetMemberOffset()));
    // Entries are compared by address, so a member counts as bound only while it refers to this
    // very entry in the map; an equal copy of the entry would not match.
    return member->GetDirectNodeMap() == &entry ? member : nullptr;
}

CktXmlDirectNode* CktXmlTypedComplexElement::GetDirectNode(const CktXmlName& name) const
{
    const CktXmlSchemaComplexTypeMap* map = GetComplexTypeMap();
    if (map == nullptr)
        return nullptr;
    const CktXmlSchemaDirectNodeMap* entry = map->LookupDirectNodeMap(name);
    return entry != nullptr ? GetDirectNodeAt(*entry, GetRuntimeClass()->m_objectSize) : nullptr;
}

void CktXmlTypedComplexElement::InitializeDirectNodes()
{
}

const CktXmlSchemaDirectNodeMap* CktXmlTypedComplexElement::BindDirectNode(CktXmlDirectNode& member, const CktXmlName& name,
                                                                          const CktXmlSchemaTypeMap* typeMap)
{
    const CktXmlSchemaComplexTypeMap* map = GetComplexTypeMap();
    if (map == nullptr)
        return nullptr;
    const char* self = reinterpret_cast<const char*>(this);
    const char* address = reinterpret_cast<const char*>(&member);
    // The offset counts from the CktXmlTypedComplexElement part of the object, the same base
    // GetDirectNodeAt adds it to, so the two must change together. A member at address 0x1040 of
    // an element at 0x1000 is recorded as 64. The member has to be a part of this object, not
    // something it points to.
    return map->GetOrAddDirectNodeMap(typeMap, name, static_cast<uint32_t>(address - self));
}

void CktXmlTypedComplexElement::InitializeDirectNode(CktXmlDirectAttributeBase& member, const CktXmlName& name,
                                                     const CktXmlSchemaTypeMap* typeMap)
{
    // Without a complex type map there is no entry, and the member stays uninitialized and
    // therefore unbound.
    if (const CktXmlSchemaDirectNodeMap* entry = BindDirectNode(member, name, typeMap))
        member.Initialize(entry);
}

void CktXmlTypedComplexElement::InitializeDirectNode(CktXmlDirectNodeWithMarker& member, const CktXmlName& name,
                                                     const CktXmlSchemaTypeMap* typeMap)
{
    // A declared particle has no marker yet: the member finds it when it comes.
    if (const CktXmlSchemaDirectNodeMap* entry = BindDirectNode(member, name, typeMap))
        member.Initialize(entry, FindMarker(name));
}

void CktXmlTypedComplexElement::ForEachDirectNode(void (CktXmlDirectNode::*operation)())
{
    const CktXmlSchemaComplexTypeMap* map = GetComplexTypeMap();
    if (map == nullptr)
        return;
    // By index: the array may grow while it is walked. The object's size is asked once.
    const int32_t objectSize = GetRuntimeClass()->m_objectSize;
    for (size_t i = 0; i < map->GetDirectNodeCount(); ++i) {
        if (CktXmlDirectNode* member = GetDirectNodeAt(map->GetDirectNodeAt(i), objectSize))
            (member->*operation)();
    }
}

void CktXmlTypedComplexElement::AfterInitializeDirectNodes()
{
    ForEachDirectNode(&CktXmlDirectNode::AfterInitialize);
}

void CktXmlTypedComplexElement::SuspendDirectNodes()
{
    ForEachDirectNode(&CktXmlDirectNode::Suspend);
}

void CktXmlTypedComplexElement::ResumeDirectNodes()
{
    ForEachDirectNode(&CktXmlDirectNode::Resume);
}

// Life cycle.

void CktXmlTypedComplexElement::OnBeforeInitialize()
{
    CktXmlTypedElement::OnBeforeInitialize();
    // A resurrected element does not bind its members again; OnAfterInitialize resumes them
    // instead, which undoes the suspension made in OnBeforeDelete.
    if (!IsResurrected())
        InitializeDirectNodes();
}

void CktXmlTypedComplexElement::OnAfterInitialize()
{
    CktXmlTypedElement::OnAfterInitialize();
    if (IsResurrected())
        ResumeDirectNodes();
    else
        AfterInitializeDirectNodes();
}

void CktXmlTypedComplexElement::OnBeforeDelete()
{
    CktXmlTypedElement::OnBeforeDelete();
    // Members are suspended and not unbound, because the element may be resurrected and then needs
    // the same bindings again.
    SuspendDirectNodes();
}

// Member binding through the hooks.

void CktXmlTypedComplexElement::OnAfterAddNode(CktXmlNode* node, CktXmlMarker* marker)
{
    CktXmlTypedElement::OnAfterAddNode(node, marker);
    if (!node->IsTypedElement())
        return;
    auto* element = static_cast<CktXmlTypedElement*>(node);
    CktXmlDirectNode* member = GetDirectNode(element->GetName());
    // A child that has the name of a member but not its declared class is left unbound, so the
    // member never refers to an object of the wrong type.
    if (member == nullptr || !member->IsOfDeclaredClass(element))
        return;
    // The type tag decides which cast is valid. A child element whose name belongs to an attribute
    // member falls to the default case and is not attached.
    switch (member->GetDirectNodeType()) {
    case CktXmlDirectNode::DirectElementType:
        static_cast<CktXmlDirectElementBase*>(member)->AttachTypedElement(element);
        break;
    case CktXmlDirectNode::DirectElementArrayType:
        static_cast<CktXmlDirectElementArrayBase*>(member)->AttachTypedElement(element);
        break;
    case CktXmlDirectNode::DirectSparseElementType:
        static_cast<CktXmlDirectSparseElementBase*>(member)->AttachTypedElement(element);
        break;
    default:
        break;
    }
}

void CktXmlTypedComplexElement::OnBeforeRemoveNode(CktXmlNode* node)
{
    CktXmlTypedElement::OnBeforeRemoveNode(node);
    if (!node->IsTypedElement())
        return;
    auto* element = static_cast<CktXmlTypedElement*>(node);
    CktXmlDirectNode* member = GetDirectNode(element->GetName());
    // The declared class is not tested here as it is on adding, so a child that was never attached
    // can get past this point.
    if (member == nullptr)
        return;
    switch (member->GetDirectNodeType()) {
    case CktXmlDirectNode::DirectElementType: {
        // Only the member's own element unbinds it.
        auto* single = static_cast<CktXmlDirectElementBase*>(member);
        if (single->GetTypedElement() == element)
            single->DetachTypedElement();
        break;
    }
    case CktXmlDirectNode::DirectElementArrayType:
        // Array and sparse members are handed the element without a check that they hold it;
        // telling whether they do is left to their DetachTypedElement.
        static_cast<CktXmlDirectElementArrayBase*>(member)->DetachTypedElement(element);
        break;
    case CktXmlDirectNode::DirectSparseElementType:
        static_cast<CktXmlDirectSparseElementBase*>(member)->DetachTypedElement(element);
        break;
    default:
        break;
    }
}

void CktXmlTypedComplexElement::OnAfterAddAttribute(CktXmlAttribute* attribute)
{
    CktXmlTypedElement::OnAfterAddAttribute(attribute);
    // The kind bit is what allows the cast to CktXmlTypedAttribute further down; other attributes
    // never reach a member.
    if ((attribute->GetNodeKind() & TypedAttributeNodeKind) == 0)
        return;
    CktXmlDirectAttributeBase* member = GetDirectAttribute(attribute->GetName());
    if (member != nullptr && member->IsOfDeclaredClass(attribute))
        member->AttachTypedAttribute(static_cast<CktXmlTypedAttribute*>(attribute));
}

void CktXmlTypedComplexElement::OnReplaceAttribute(CktXmlAttribute* replaced)
{
    CktXmlTypedElement::OnReplaceAttribute(replaced);
    // The attribute replaced must not keep writing into the member.
    if ((replaced->GetNodeKind() & TypedAttributeNodeKind) == 0)
        return;
    CktXmlDirectAttributeBase* member = GetDirectAttribute(replaced->GetName());
    auto* typed = static_cast<CktXmlTypedAttribute*>(replaced);
    // The new attribute has the same name and may already be bound to the member, so the member is
    // detached only if it still refers to the replaced one.
    if (member != nullptr && member->IsBoundTo(typed))
        member->DetachTypedAttribute(typed);
}

void CktXmlTypedComplexElement::OnBeforeRemoveAttribute(CktXmlAttribute* attribute)
{
    CktXmlTypedElement::OnBeforeRemoveAttribute(attribute);
    if ((attribute->GetNodeKind() & TypedAttributeNodeKind) == 0)
        return;
    CktXmlDirectAttributeBase* member = GetDirectAttribute(attribute->GetName());
    // Only the member's own attribute unbinds it.
    auto* typed = static_cast<CktXmlTypedAttribute*>(attribute);
    if (member != nullptr && member->IsBoundTo(typed))
        member->DetachTypedAttribute(typed);
}

CktXmlDirectAttributeBase* CktXmlTypedComplexElement::GetDirectAttribute(const CktXmlName& name) const
{
    CktXmlDirectNode* member = GetDirectNode(name);
    // GetDirectNode looks up element and attribute members in one map by name alone, so the type
    // must be tested before the cast.
    if (member == nullptr || member->GetDirectNodeType() != CktXmlDirectNode::DirectAttributeType)
        return nullptr;
    return static_cast<CktXmlDirectAttributeBase*>(member);
}

CktXmlDirectAttributeBase* CktXmlTypedComplexElement::FindHoldingMember(const CktXmlName& name,
                                                                      const CktXmlSchemaTypeMap* typeMap) const
{
    CktXmlDirectAttributeBase* member = GetDirectAttribute(name);
    // Type maps are compared by address: the member qualifies only if it was declared with this
    // very map, and a null map matches nothing.
    return member != nullptr && typeMap != nullptr && member->GetMemberTypeMap() == typeMap ? member : nullptr;
}
