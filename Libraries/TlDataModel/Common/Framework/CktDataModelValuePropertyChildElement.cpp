/*
 * Turns a change of an element into a change of the value property around it. Both bracket calls
 * look that property up afresh through the parent chain, and do nothing for an element outside any
 * value property.
 */
#include "CktDataModelValuePropertyChildElement.h"

#include "CktDataModelValueProperty.h"

CktDataModelValuePropertyChildElement::~CktDataModelValuePropertyChildElement() = default;

CktDataModelValuePropertyInternal* CktDataModelValuePropertyChildElement::GetDataModelValuePropertyInternal() const
{
    for (CktXmlElement* element = m_pElement; element != nullptr; element = element->GetParentElement()) {
        if (element->IsKindOf(&CktDataModelValueProperty::classCktDataModelValueProperty))
            return static_cast<CktDataModelValueProperty*>(element);
    }
    return nullptr;
}

void CktDataModelValuePropertyChildElement::BeforeModified() const
{
    if (CktDataModelValuePropertyInternal* property = GetDataModelValuePropertyInternal())
        property->BeforeValuePropertyModified();
}

void CktDataModelValuePropertyChildElement::AfterModified() const
{
    // The element must still hang under the property BeforeModified reached, or this closes
    // another property's bracket.
    if (CktDataModelValuePropertyInternal* property = GetDataModelValuePropertyInternal())
        property->AfterValuePropertyModified();
}
