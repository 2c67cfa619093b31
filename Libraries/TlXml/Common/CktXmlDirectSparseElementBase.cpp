#include "CktXmlDirectSparseElementBase.h"

#include "CktXmlTypedComplexElement.h"

CktXmlDirectSparseElementBase::~CktXmlDirectSparseElementBase() = default;

uint32_t CktXmlDirectSparseElementBase::GetDirectNodeType() const
{
    return DirectSparseElementType;
}

CktXmlTypedElement* CktXmlDirectSparseElementBase::FindTypedElement() const
{
    // An owner that never held an element of the member's name holds none of its elements.
    if (IsInitialized() && !GetOwner()->GetNodeList().MayHoldElementNamed(GetName()))
        return nullptr;
    const CktXmlElement::CktChildRun run = GetRun();
    if (run.held) {
        CktXmlNode* head = GetOwner()->GetRunHead(run);
        return IsMemberElement(head) ? static_cast<CktXmlTypedElement*>(head) : nullptr;
    }
    if (OwnerHoldsMarkers())
        return nullptr;
    // Without a content model: the first child of the member's name and class.
    for (CktXmlNode* node = GetOwner()->GetNodeList().GetHead(); node != nullptr; node = node->GetNextNode()) {
        if (IsMemberElement(node))
            return static_cast<CktXmlTypedElement*>(node);
    }
    return nullptr;
}

void CktXmlDirectSparseElementBase::SetTypedElement(CktXmlTypedElement* element)
{
    PlaceSingleElement(element, GetTypedElement());
}

void CktXmlDirectSparseElementBase::AttachTypedElement(CktXmlTypedElement*)
{
    SetSpareBit(true);
}

void CktXmlDirectSparseElementBase::DetachTypedElement(CktXmlTypedElement* element)
{
    if (!GetSpareBit())
        return;
    // An owner being deleted lets all its children go; else another element of the name may
    // still stand in the member's place (only in a document that has two).
    const bool ownerGoes = (GetOwner()->GetFlags() & CktXmlSimpleNode::BeingDeletedFlag) != 0;
    if (ownerGoes) {
        SetSpareBit(false);
        return;
    }
    CktXmlTypedElement* current = FindTypedElement();
    if (current == nullptr || current == element)
        SetSpareBit(false);
}
