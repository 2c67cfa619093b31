/*
 * Holds one child element by pointer: SetTypedElement also places it among the owner's children,
 * while attaching and detaching change the pointer alone.
 */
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
    // m_pElement must still name the old element here, so it is overwritten afterwards.
    PlaceSingleElement(element, m_pElement);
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
