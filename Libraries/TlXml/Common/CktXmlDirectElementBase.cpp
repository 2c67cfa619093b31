#include "CktXmlDirectElementBase.h"

#include "CktXmlMarker.h"
#include "CktXmlTypedComplexElement.h"

CktXmlDirectElementBase::~CktXmlDirectElementBase() = default;

uint32_t CktXmlDirectElementBase::GetDirectNodeType() const
{
    return DirectElementType;
}

POSITION CktXmlDirectElementBase::GetMarkerPosition() const
{
    return m_pMarker != nullptr ? m_pMarker->GetMarkerPosition() : nullptr;
}

void CktXmlDirectElementBase::SetTypedElement(CktXmlTypedElement* element)
{
    CktXmlTypedComplexElement* owner = GetOwner();
    // The member's element: the node after the marker when it is a typed element of the
    // member's name (behind the open marker other undeclared elements may follow). Without a
    // content model the bound element itself.
    const POSITION markerPosition = GetMarkerPosition();
    CktXmlNode* next = nullptr;
    CktXmlNode* current = nullptr;
    if (markerPosition != nullptr) {
        next = CktXmlNode::FromPosition(markerPosition)->GetNextNode();
        if (next != nullptr && next->IsTypedElement() && static_cast<CktXmlElement*>(next)->GetName() == GetName()
            && IsOfDeclaredClass(next))
            current = next;
    } else if (m_pElement != nullptr && m_pElement->GetParentElement() == owner) {
        current = m_pElement;
    }
    if (current == element && element != nullptr)
        return;
    PresetTypedElement(element);
    if (element != nullptr) {
        if (current != nullptr)
            owner->SetNodeAtInternal(current, element, m_pMarker);
        else if (markerPosition != nullptr && next != nullptr)
            owner->InsertNodeAfterInternal(markerPosition, element, m_pMarker);
        else if (markerPosition != nullptr)
            owner->AddNodeTailInternal(element, m_pMarker);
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
