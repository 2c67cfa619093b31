/*
 * Turns a reference (name, index path, optional containing reference) into an element under a
 * given object. FindContainingElement picks the parent, ResolveProperty searches its children, and
 * ResolveOrCreateProperty adds what is missing. References come in two shapes: nested ones name
 * their group through a containing reference, while shallow ones carry the group indices in their
 * own path and are matched by walking the groups below the object. The parts are asked from the
 * host on every call, so nothing is cached here and the host must outlive the reference.
 */
#include "CktDataModelPropertyReferenceBase.h"

#include "CAtlList.h"
#include "CktDataModelClassRecords.h"
#include "CktDataModelObject.h"
#include "CktDataModelProperty.h"
#include "CktDataModelPropertyReferenceHost.h"
#include "CktXmlDirectElementArrayBase.h"
#include "CktXmlMarker.h"
#include "CktXmlTypedComplexElement.h"
#include "CktXmlName.h"
#include "CktXmlSchemaTypeMap.h"

namespace {

// The content-kind bit of types that admit child elements.
constexpr uint32_t CktPropertyReferenceElementContent = 0x40;

bool CktPropertyReferenceIsGroup(const CktXmlNode* node)
{
    return CktDataModelClassRecords::IsKindOf(node, CktDataModelClassRecords::GetGroupPropertyClass());
}

// An empty path counts as index 0, so a reference without an index path means the first element of
// its name.
uint32_t CktPropertyReferenceFirstIndex(const CktDataModelPropertyReferenceHost::CktIndexPath& path)
{
    return path.IsEmpty() ? 0 : path[0];
}

}  // namespace

CktDataModelPropertyReferenceBase::~CktDataModelPropertyReferenceBase() = default;

// Asks what the content model allows, not which children are there, so a parent is found even
// while the property is still missing.
bool CktDataModelPropertyReferenceBase::CanContainName(const CktXmlElement* element, const CktXmlName& name)
{
    if (element == nullptr)
        return false;
    // A content model held as markers names its children; without one (mixed content, plain
    // elements) the type admits any child element when it admits element content at all.
    const uint32_t kind = element->GetContentKind();
    if (kind == CktXmlSchemaTypeMap::ElementOnlyContentKind && element->HasMarkers())
        return element->FindTemplateMarker(name) != nullptr;
    return (kind & CktPropertyReferenceElementContent) != 0;
}

// Paths must agree in length as well as in numbers: {0} and {0, 1} differ, which keeps a property
// directly under the object apart from one of the same name and index in a group.
bool CktDataModelPropertyReferenceBase::IsEqualTo(CktDataModelPropertyReferenceBase* other)
{
    if (other == nullptr)
        return false;
    CktDataModelPropertyReferenceHost* mine = m_pReferenceHost;
    CktDataModelPropertyReferenceHost* theirs = other->m_pReferenceHost;
    if (mine->GetQualifiedNameInternal() != theirs->GetQualifiedNameInternal())
        return false;
    const CktDataModelPropertyReferenceHost::CktIndexPath& myPath = mine->GetIndexPathInternal();
    const CktDataModelPropertyReferenceHost::CktIndexPath& theirPath = theirs->GetIndexPathInternal();
    if (myPath.GetCount() != theirPath.GetCount())
        return false;
    for (size_t i = 0; i < myPath.GetCount(); ++i) {
        if (myPath[i] != theirPath[i])
            return false;
    }
    CktDataModelPropertyReferenceBase* myContaining = mine->GetContainingReferenceInternal();
    if (myContaining == nullptr)
        return true;
    CktDataModelPropertyReferenceBase* theirContaining = theirs->GetContainingReferenceInternal();
    if (theirContaining == nullptr)
        return false;
    return theirContaining->IsEqualTo(myContaining);
}

// Tries three ways in order. An object that admits the name itself wins at once, even when a
// containing reference exists. Otherwise the containing reference is resolved by index, which
// recurses outwards through its own containing references. Only a reference without one searches
// the groups. Groups must already exist, as nothing is made here.
CktXmlElement* CktDataModelPropertyReferenceBase::FindContainingElement(CktDataModelObject* object)
{
    if (object == nullptr)
        return nullptr;
    if (CanContainName(object, m_pReferenceHost->GetQualifiedNameInternal()))
        return object;
    if (CktDataModelPropertyReferenceBase* containing = m_pReferenceHost->GetContainingReferenceInternal())
        return containing->ResolveProperty(object, nullptr);
    return FindContainingElementForShallowReference(object, 0);
}

// Depth is 0 for the object and grows by one per group. With path {3, 1, 2}, a group at depth 1 is
// compared with path[2] = 2 and one at depth 2 with path[1] = 1. Entry 0 is the property's own
// index and is never compared here, because depth must stay below the count; a path of one entry
// therefore matches no group.
CktXmlElement* CktDataModelPropertyReferenceBase::FindContainingElementForShallowReference(CktXmlTypedElement* element, uint32_t depth)
{
    if (element == nullptr)
        return nullptr;
    if (CanContainName(element, m_pReferenceHost->GetQualifiedNameInternal())) {
        if (!CktPropertyReferenceIsGroup(element))
            return element;
        // A group qualifies when its index is the path's entry for its depth: the outermost
        // group (depth 1) takes the last entry.
        const CktDataModelPropertyReferenceHost::CktIndexPath& path = m_pReferenceHost->GetIndexPathInternal();
        const size_t count = path.GetCount();
        if (depth < count && element->GetArrayIndex() == path[count - depth])
            return element;
        // Null ends only this branch; the caller goes on with the next sibling group.
        return nullptr;
    }
    for (POSITION pos = element->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* child = element->GetNextChild(pos);
        if (!CktPropertyReferenceIsGroup(child))
            continue;
        if (CktXmlElement* found = FindContainingElementForShallowReference(static_cast<CktDataModelProperty*>(child), depth + 1))
            return found;
    }
    return nullptr;
}

// True as soon as a parent exists; the property itself may be missing. For a nested reference
// whose group is missing the answer is false, although ResolveOrCreateProperty could make that
// group.
bool CktDataModelPropertyReferenceBase::CanHaveProperty(CktDataModelObject* object)
{
    return FindContainingElement(object) != nullptr;
}

CktDataModelProperty* CktDataModelPropertyReferenceBase::ResolveProperty(CktDataModelObject* object, CktDataModelProperty* model)
{
    CktXmlElement* container = FindContainingElement(object);
    if (container == nullptr)
        return nullptr;
    const CktXmlName& name = m_pReferenceHost->GetQualifiedNameInternal();
    // Matching by content needs a model that asks for it; a null model, as used for groups and by
    // the range, means matching by index.
    const bool byContent = model != nullptr && model->IsMatching();
    const uint32_t index = CktPropertyReferenceFirstIndex(m_pReferenceHost->GetIndexPathInternal());
    CktDataModelProperty* found = nullptr;
    for (POSITION pos = container->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = container->GetNextChild(pos);
        // The element test must come first, since the cast to read the name is valid only for
        // elements. Other elements of the same name that are no properties are passed over.
        if (!node->IsElement() || static_cast<CktXmlElement*>(node)->GetName() != name
            || !node->IsKindOf(&CktDataModelProperty::classCktDataModelProperty))
            continue;
        auto* child = static_cast<CktDataModelProperty*>(node);
        if (byContent ? child->Match(model) : child->GetArrayIndex() == index)
            found = child;
    }
    return found;
}

// Returns the existing property when there is one. Otherwise it makes the groups, finds the parent
// again, chooses a type, creates the element and puts it in its place. Null means that no parent
// or type was found or that the new element could not be used; groups made on the way stay in the
// object.
CktDataModelProperty* CktDataModelPropertyReferenceBase::ResolveOrCreateProperty(CktDataModelObject* object, CktDataModelProperty* model)
{
    if (CktDataModelProperty* found = ResolveProperty(object, model))
        return found;
    CreateContainingProperties(object);
    // The search is repeated because a group just made may now be the parent that the first search
    // lacked.
    CktXmlElement* container = FindContainingElement(object);
    if (container == nullptr)
        return nullptr;

    const CktXmlName& name = m_pReferenceHost->GetQualifiedNameInternal();
    const CktXmlSchemaTypeMap* typeMap = m_pReferenceHost->GetReferencedSchemaTypeMapInternal();
    // Without a type from the reference, the container's marker for this name supplies it; when
    // there is no marker either, nothing can be made.
    if (typeMap == nullptr) {
        const CktXmlMarker* particle = container->FindTemplateMarker(name);
        typeMap = particle != nullptr ? particle->GetTypeMap() : nullptr;
    }
    if (typeMap == nullptr)
        return nullptr;

    CktXmlContext* context = m_pReferenceHost->GetContextInternal();
    if (context == nullptr)
        context = object->GetContext();
    CktXmlElement* element = typeMap->CreateElement(context, name);
    if (element == nullptr)
        return nullptr;
    // The new element has no parent yet, so it must be deleted here when it turns out to be no
    // property.
    if (!element->IsKindOf(&CktDataModelProperty::classCktDataModelProperty)) {
        element->Delete();
        return nullptr;
    }
    auto* property = static_cast<CktDataModelProperty*>(element);
    // The index has to be set before the element is placed, because the array branch below reads
    // it back as the slot number. A property matched by content takes its identity from the model
    // instead.
    if (model != nullptr && model->IsMatching())
        property->AfterMatchCreated(model);
    else
        property->SetArrayIndex(CktPropertyReferenceFirstIndex(m_pReferenceHost->GetIndexPathInternal()));
    // A member of an indexed array stands in the XML in slot order, so a re-created element
    // goes back to its slot, not to the end: one found by content (its array closes up when an
    // element leaves) is inserted at the slot it had, any other takes the slot its index names.
    CktXmlDirectNode* member = container->IsTypedElement() ? static_cast<CktXmlTypedComplexElement*>(container)->GetDirectNode(name) : nullptr;
    // These tests also guard the cast to the array base: the member must be an element array and
    // must accept the class of the new property. Everything else is added as a plain child.
    if (member != nullptr && member->GetDirectNodeType() == CktXmlDirectNode::DirectElementArrayType && member->IsOfDeclaredClass(property)) {
        auto* array = static_cast<CktXmlDirectElementArrayBase*>(member);
        const uint32_t slot = CktPropertyReferenceFirstIndex(m_pReferenceHost->GetIndexPathInternal());
        if (model != nullptr && model->IsMatching())
            array->InsertTypedElementAt(slot < array->GetSlotCount() ? slot : array->GetSlotCount(), property);
        else
            array->SetTypedElementAt(property->GetArrayIndex(), property);
    } else {
        container->AddElement(property);
    }
    if (property->GetParentElement() != container) {
        // The container took no child of this name after all.
        property->Delete();
        return nullptr;
    }
    return property;
}

// The chain is collected from the innermost group outwards, and AddHead reverses it, because an
// inner group can be placed only once its outer group exists. Groups are resolved by index, with
// no model. A shallow reference has no chain, so no group is made for it.
void CktDataModelPropertyReferenceBase::CreateContainingProperties(CktDataModelObject* object)
{
    CAtlList<CktDataModelPropertyReferenceBase*> chain;
    for (CktDataModelPropertyReferenceBase* reference = m_pReferenceHost->GetContainingReferenceInternal(); reference != nullptr;
         reference = reference->m_pReferenceHost->GetContainingReferenceInternal())
        chain.AddHead(reference);
    for (POSITION pos = chain.GetHeadPosition(); pos != nullptr;)
        chain.GetNext(pos)->ResolveOrCreateProperty(object, nullptr);
}
