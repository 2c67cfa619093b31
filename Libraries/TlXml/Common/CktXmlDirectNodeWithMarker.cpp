/*
 * Links a member to its owner's child list by passing the bound name to the owner's marker and run
 * lookups. GetMarker and GetRun give an empty answer before binding, while the other lookups need
 * Initialize first. PlaceSingleElement builds on the run lookup to insert, replace or remove one
 * element.
 */
#include "CktXmlDirectNodeWithMarker.h"

#include "CktXmlTypedComplexElement.h"

CktXmlDirectNodeWithMarker::~CktXmlDirectNodeWithMarker() = default;

void CktXmlDirectNodeWithMarker::Initialize(const CktXmlSchemaDirectNodeMap* entry)
{
    // Goes through the virtual two-argument form, so a derived class that overrides that one is
    // reached by both calls.
    Initialize(entry, nullptr);
}

void CktXmlDirectNodeWithMarker::Initialize(const CktXmlSchemaDirectNodeMap* entry, CktXmlMarker*)
{
    CktXmlDirectNode::Initialize(entry);
}

CktXmlMarker* CktXmlDirectNodeWithMarker::GetMarker() const
{
    return IsInitialized() ? GetOwner()->FindMarker(GetName()) : nullptr;
}

bool CktXmlDirectNodeWithMarker::OwnerHoldsMarkers() const
{
    return GetOwner()->HoldsMarkers();
}

CktXmlElement::CktChildRun CktXmlDirectNodeWithMarker::GetRun() const
{
    return IsInitialized() ? GetOwner()->FindRun(GetName()) : CktXmlElement::CktChildRun{};
}

CktXmlElement::CktChildRun CktXmlDirectNodeWithMarker::MakeRun()
{
    return GetOwner()->GetOrMakeRun(GetName());
}

bool CktXmlDirectNodeWithMarker::IsMemberElement(const CktXmlNode* node) const
{
    // The type test must precede the cast, because the name is read through CktXmlElement.
    return node != nullptr && node->IsTypedElement() && static_cast<const CktXmlElement*>(node)->GetName() == GetName()
           && IsOfDeclaredClass(node);
}

void CktXmlDirectNodeWithMarker::PlaceSingleElement(CktXmlTypedElement* element, CktXmlTypedElement* unmarked)
{
    CktXmlTypedComplexElement* owner = GetOwner();
    // Behind the open marker other undeclared elements may follow the member's element; none
    // while the particle has no run.
    CktXmlElement::CktChildRun run = GetRun();
    // A held run already proves that there are markers. Markers without a run mean that the
    // particle is empty, so current stays null and an insertion has to make the run.
    const bool markers = run.held || OwnerHoldsMarkers();
    CktXmlNode* current = nullptr;
    if (run.held) {
        CktXmlNode* next = owner->GetRunHead(run);
        if (IsMemberElement(next))
            current = next;
    } else if (!markers && unmarked != nullptr && unmarked->GetParentElement() == owner) {
        current = unmarked;
    }
    // Setting the element that already stands there changes nothing and runs no replacement. A
    // null element with no current one passes this test and then matches neither branch below.
    if (current == element && element != nullptr)
        return;
    // Named before it enters the list, because IsMemberElement recognises the member's element by
    // that name.
    PresetTypedElement(element);
    if (element != nullptr) {
        if (current != nullptr)
            owner->SetNodeAtInternal(current, element, run.marker);
        else if (markers)
            owner->AddRunHead(MakeRun(), element);
        else
            owner->AddNodeTailInternal(element, nullptr);
    } else if (current != nullptr) {
        owner->RemoveNodeAtInternal(current);
    }
}
