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
    // The member's element: the node after the marker when it is a typed element of the
    // member's name (behind the open marker other undeclared elements may follow); none while
    // the particle has no marker. Without a content model the bound element itself.
    CktXmlMarker* marker = GetMarker();
    const bool markers = marker != nullptr || OwnerHoldsMarkers();
    CktXmlNode* current = nullptr;
    if (marker != nullptr) {
        CktXmlNode* next = marker->GetNextNode();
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
            owner->SetNodeAtInternal(current, element, marker);
        else if (markers) {
            marker = DeployMarker();
            owner->InsertNodeAfterInternal(marker, element, marker);
        }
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
