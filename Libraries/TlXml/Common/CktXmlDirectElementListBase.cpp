/*
 * Presents the owner's child elements of one name and class as a list without storing any of them.
 * A POSITION is the child node itself, and each query walks the owner's child list from the
 * member's run, skipping nodes that do not match and stopping at a marker. Changes prepare the
 * element with PresetTypedElement where one is added, then let the owner link or unlink it. Since
 * nothing is cached, counting and indexing take time in proportion to the nodes walked.
 */
#include "CktXmlDirectElementListBase.h"

#include "CktXmlMarker.h"
#include "CktXmlTypedComplexElement.h"

namespace {

CktXmlTypedElement* CktXmlDirectElementListTyped(CktXmlNode* node)
{
    return static_cast<CktXmlTypedElement*>(node);
}

// An owner that never held an element of the member's name holds none of its elements.
bool CktMayHoldElements(const CktXmlDirectNode& member)
{
    // True means no more than that a walk is needed; false saves the walk. A member not yet
    // initialized answers true, so its name is not consulted.
    return !member.IsInitialized() || member.GetOwner()->GetNodeList().MayHoldElementNamed(member.GetName());
}

}  // namespace

CktXmlDirectElementListBase::~CktXmlDirectElementListBase() = default;

uint32_t CktXmlDirectElementListBase::GetDirectNodeType() const
{
    return DirectElementListType;
}

POSITION CktXmlDirectElementListBase::GetBegin() const
{
    return GetRun().marker;
}

POSITION CktXmlDirectElementListBase::GetEnd() const
{
    return GetRun().end;
}

// Tests kind, name and class but not the place in the child list, which the callers settle. The
// kind comes first because the cast to CktXmlElement depends on it.
bool CktXmlDirectElementListBase::IsInRun(const CktXmlNode* node) const
{
    return node->IsTypedElement() && static_cast<const CktXmlElement*>(node)->GetName() == GetName()
           && IsOfDeclaredClass(node);
}

// The run lies between the member's marker and the next marker: from a node inside it, the
// first marker either way ends it.

CktXmlNode* CktXmlDirectElementListBase::ForwardFrom(CktXmlNode* node) const
{
    // The starting node is tested too, so a caller that wants to advance passes the next node. For
    // marker, a, other node, b, marker, a start at the node after a gives b, and a start after b
    // gives null.
    for (; node != nullptr && !node->IsMarker(); node = node->GetNextNode()) {
        if (IsInRun(node))
            return node;
    }
    return nullptr;
}

CktXmlNode* CktXmlDirectElementListBase::BackwardFrom(CktXmlNode* node) const
{
    // Going backward, it is the member's own marker that ends the walk.
    for (; node != nullptr && !node->IsMarker(); node = node->GetPreviousNode()) {
        if (IsInRun(node))
            return node;
    }
    return nullptr;
}

CktXmlNode* CktXmlDirectElementListBase::GetFirstNode() const
{
    if (!CktMayHoldElements(*this))
        return nullptr;
    const CktXmlElement::CktChildRun run = GetRun();
    // Without a held run there are two cases: an owner that holds markers has no elements for this
    // member, while one without markers has its whole child list searched by name and class.
    if (!run.held)
        return OwnerHoldsMarkers() ? nullptr : ForwardFrom(GetOwner()->GetNodeList().GetHead());
    return ForwardFrom(GetOwner()->GetRunHead(run));
}

CktXmlNode* CktXmlDirectElementListBase::GetLastNode() const
{
    if (!CktMayHoldElements(*this))
        return nullptr;
    const CktXmlElement::CktChildRun run = GetRun();
    if (!run.held)
        return OwnerHoldsMarkers() ? nullptr : BackwardFrom(GetOwner()->GetNodeList().GetTail());
    return BackwardFrom(GetOwner()->GetRunTail(run));
}

POSITION CktXmlDirectElementListBase::GetHeadPosition() const
{
    return GetFirstNode();
}

POSITION CktXmlDirectElementListBase::GetTailPosition() const
{
    return GetLastNode();
}

// The position must not be null, as its node is used untested. It is moved on before the element
// is returned, so the caller may remove that element and continue the loop.
CktXmlTypedElement* CktXmlDirectElementListBase::GetNextTypedElement(POSITION& position) const
{
    CktXmlNode* node = CktXmlNode::FromPosition(position);
    position = ForwardFrom(node->GetNextNode());
    return CktXmlDirectElementListTyped(node);
}

CktXmlTypedElement* CktXmlDirectElementListBase::GetPrevTypedElement(POSITION& position) const
{
    CktXmlNode* node = CktXmlNode::FromPosition(position);
    position = BackwardFrom(node->GetPreviousNode());
    return CktXmlDirectElementListTyped(node);
}

CktXmlTypedElement* CktXmlDirectElementListBase::GetTypedElementAt(POSITION position) const
{
    return position != nullptr ? CktXmlDirectElementListTyped(CktXmlNode::FromPosition(position)) : nullptr;
}

CktXmlTypedElement* CktXmlDirectElementListBase::GetTypedElementsHead() const
{
    CktXmlNode* node = GetFirstNode();
    return node != nullptr ? CktXmlDirectElementListTyped(node) : nullptr;
}

CktXmlTypedElement* CktXmlDirectElementListBase::GetTypedElementsTail() const
{
    CktXmlNode* node = GetLastNode();
    return node != nullptr ? CktXmlDirectElementListTyped(node) : nullptr;
}

uint32_t CktXmlDirectElementListBase::GetCount() const
{
    uint32_t count = 0;
    for (CktXmlNode* node = GetFirstNode(); node != nullptr; node = ForwardFrom(node->GetNextNode()))
        ++count;
    return count;
}

bool CktXmlDirectElementListBase::IsEmpty() const
{
    return GetFirstNode() == nullptr;
}

// Counts from 0; with three elements, index 2 gives the third and index 3 gives null.
POSITION CktXmlDirectElementListBase::FindIndex(uint32_t index) const
{
    CktXmlNode* node = GetFirstNode();
    for (uint32_t i = 0; node != nullptr && i < index; ++i)
        node = ForwardFrom(node->GetNextNode());
    return node;
}

POSITION CktXmlDirectElementListBase::FindTypedElement(CktXmlTypedElement* element, POSITION start) const
{
    if (element == nullptr)
        return nullptr;
    // Compares pointers through the rest of the owner's child list, beginning with the start node
    // itself and not stopping at markers.
    CktXmlNode* node = start != nullptr ? CktXmlNode::FromPosition(start) : GetOwner()->GetNodeList().GetHead();
    for (; node != nullptr; node = node->GetNextNode()) {
        if (node == element)
            return node;
    }
    return nullptr;
}

POSITION CktXmlDirectElementListBase::PositionOfTypedElement(CktXmlTypedElement* element) const
{
    // Needs no walk: parent, name and class decide, and the element itself serves as its position.
    if (element == nullptr || element->GetParentElement() != GetOwner() || !IsInRun(element))
        return nullptr;
    return element;
}

uint32_t CktXmlDirectElementListBase::FindIndexOfTypedElement(CktXmlTypedElement* element, bool& found) const
{
    uint32_t index = 0;
    // The flag is written only on a match, so the caller sets it to false beforehand. Without a
    // match the result equals the number of elements.
    for (CktXmlNode* node = GetFirstNode(); node != nullptr; node = ForwardFrom(node->GetNextNode()), ++index) {
        if (node == element) {
            found = true;
            return index;
        }
    }
    return index;
}

POSITION CktXmlDirectElementListBase::AddHeadTypedElement(CktXmlTypedElement* element)
{
    if (element == nullptr)
        return nullptr;
    PresetTypedElement(element);
    const CktXmlElement::CktChildRun run = MakeRun();
    // Without a held run the element goes to the head of all the owner's children, with no marker
    // given.
    if (!run.held)
        return GetOwner()->AddNodeHeadInternal(element, nullptr);
    return GetOwner()->AddRunHead(run, element);
}

POSITION CktXmlDirectElementListBase::AddTailTypedElement(CktXmlTypedElement* element)
{
    if (element == nullptr)
        return nullptr;
    PresetTypedElement(element);
    const CktXmlElement::CktChildRun run = MakeRun();
    if (!run.held)
        return GetOwner()->AddNodeTailInternal(element, nullptr);
    return GetOwner()->AddRunTail(run, element);
}

POSITION CktXmlDirectElementListBase::InsertTypedElementAfter(POSITION position, CktXmlTypedElement* element)
{
    // A null position means the front here and the back in InsertTypedElementBefore.
    if (position == nullptr)
        return AddHeadTypedElement(element);
    if (element == nullptr)
        return nullptr;
    PresetTypedElement(element);
    return GetOwner()->InsertNodeAfterInternal(position, element, GetMarker());
}

POSITION CktXmlDirectElementListBase::InsertTypedElementBefore(POSITION position, CktXmlTypedElement* element)
{
    if (position == nullptr)
        return AddTailTypedElement(element);
    if (element == nullptr)
        return nullptr;
    PresetTypedElement(element);
    return GetOwner()->InsertNodeBeforeInternal(position, element, GetMarker());
}

void CktXmlDirectElementListBase::SetTypedElementAt(POSITION position, CktXmlTypedElement* element)
{
    // Replacing an element by itself is left out, since it would have to leave the very place it
    // is put in.
    if (position == nullptr || element == nullptr || CktXmlNode::FromPosition(position) == element)
        return;
    PresetTypedElement(element);
    GetOwner()->SetNodeAtInternal(position, element, GetMarker());
}

void CktXmlDirectElementListBase::RemoveAt(POSITION position)
{
    if (position != nullptr)
        GetOwner()->RemoveNodeAtInternal(position);
}

CktXmlTypedElement* CktXmlDirectElementListBase::RemoveHeadTypedElement()
{
    CktXmlNode* node = GetFirstNode();
    if (node == nullptr)
        return nullptr;
    // The element is unlinked and handed to the caller, so the pointer is still used after the
    // removal.
    GetOwner()->RemoveNodeInternal(node);
    return CktXmlDirectElementListTyped(node);
}

CktXmlTypedElement* CktXmlDirectElementListBase::RemoveTailTypedElement()
{
    CktXmlNode* node = GetLastNode();
    if (node == nullptr)
        return nullptr;
    GetOwner()->RemoveNodeInternal(node);
    return CktXmlDirectElementListTyped(node);
}

void CktXmlDirectElementListBase::RemoveHeadNoReturn()
{
    RemoveHeadTypedElement();
}

void CktXmlDirectElementListBase::RemoveTailNoReturn()
{
    RemoveTailTypedElement();
}

CktXmlTypedElement* CktXmlDirectElementListBase::RemoveTypedElementsHead()
{
    return RemoveHeadTypedElement();
}

CktXmlTypedElement* CktXmlDirectElementListBase::RemoveTypedElementsTail()
{
    return RemoveTailTypedElement();
}

void CktXmlDirectElementListBase::RemoveAll()
{
    CktXmlTypedComplexElement* owner = GetOwner();
    for (CktXmlNode* node = GetFirstNode(); node != nullptr;) {
        // The successor is looked up first, because the removed node no longer leads to the rest
        // of the list.
        CktXmlNode* next = ForwardFrom(node->GetNextNode());
        owner->RemoveNodeInternal(node);
        node = next;
    }
}

void CktXmlDirectElementListBase::SwapElements(POSITION first, POSITION second)
{
    if (first != nullptr && second != nullptr)
        GetOwner()->SwapNodesInternal(first, second);
}

void CktXmlDirectElementListBase::MoveToHead(POSITION) {}

void CktXmlDirectElementListBase::MoveToTail(POSITION) {}

// Nothing to record on adding or removing: the elements are found in the child list when asked
// for.
void CktXmlDirectElementListBase::AttachTypedElement(CktXmlTypedElement*) {}

void CktXmlDirectElementListBase::DetachTypedElement(CktXmlTypedElement*) {}
