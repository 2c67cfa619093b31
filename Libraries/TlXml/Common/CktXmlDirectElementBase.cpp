#include "CktXmlDirectElementBase.h"

#include "CktXmlMarker.h"
#include "CktXmlTypedComplexElement.h"

CktXmlDirectElementBase::~CktXmlDirectElementBase() = default;

uint32_t CktXmlDirectElementBase::GetDirectNodeType() const
{
    return DirectElementType;
}

void CktXmlDirectElementBase::SetTypedElement(CktXmlTypedElement* element)
{
    CktXmlTypedComplexElement* owner = GetOwner();
    // The member's element: the first node of its run when it is a typed element of the
    // member's name (behind the open marker other undeclared elements may follow); none while
    // the particle has no run. Without a content model the bound element itself.
    CktXmlElement::CktChildRun run = GetRun();
    const bool markers = run.held || OwnerHoldsMarkers();
    CktXmlNode* current = nullptr;
    if (run.held) {
        CktXmlNode* next = owner->GetRunHead(run);
        if (next != nullptr && next->IsTypedElement() && static_cast<CktXmlElement*>(next)->GetName() == GetName()
            && IsOfDeclaredClass(next))
            current = next;
    } else if (!markers && m_pElement != nullptr && m_pElement->GetParentElement() == owner) {
        current = m_pElement;
    }
    if (current == element && element != nullptr)
        return;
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
    m_pElement = element;
}

void CktXmlDirectElementBase::InitializeVoidElement(void* element)
{
    SetTypedElement(static_cast<CktXmlTypedElement*>(element));
}

void CktXmlDirectElementBase::AttachTypedElement(CktXmlTypedElement* element)
{
    m_pElement = element;
}

CktXmlTypedElement* CktXmlDirectElementBase::DetachTypedElement()
{
    CktXmlTypedElement* element = m_pElement;
    m_pElement = nullptr;
    return element;
}
