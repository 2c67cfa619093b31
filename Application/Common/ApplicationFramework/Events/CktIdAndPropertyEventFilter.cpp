/*
 * Narrows an id filter by the XML type name of the event's object, comparing the id first so that
 * the cast runs only for events of the right id.
 */
#include "CktIdAndPropertyEventFilter.h"

#include "CktEvent.h"
#include "CktXmlElement.h"

IMPLEMENT_RUNTIME_CLASS(CktIdAndPropertyEventFilter, CktIdEventFilter)

CktIdAndPropertyEventFilter::CktIdAndPropertyEventFilter(uint32_t id, const CktXmlName& typeName)
    : CktIdEventFilter(id), m_typeName(typeName)
{
}

CktIdAndPropertyEventFilter::~CktIdAndPropertyEventFilter() = default;

bool CktIdAndPropertyEventFilter::Accept(CktEvent* event)
{
    if (event->GetId() != GetId())
        return false;
    // The cast gives null both for an event without an object and for an object that is not an
    // element; either is refused.
    auto* element = dynamic_cast<CktXmlElement*>(event->GetObject());
    return element != nullptr && element->GetXmlTypeName() == m_typeName;
}
