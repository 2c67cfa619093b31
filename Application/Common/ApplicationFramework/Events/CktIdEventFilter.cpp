/*
 * Compares an event's id with the one fixed at construction; a filter id of 0 accepts without
 * reading the event.
 */
#include "CktIdEventFilter.h"

#include "CktEvent.h"

IMPLEMENT_RUNTIME_CLASS(CktIdEventFilter, CktEventFilter)

CktIdEventFilter::CktIdEventFilter(uint32_t id) : m_id(id)
{
}

CktIdEventFilter::~CktIdEventFilter() = default;

bool CktIdEventFilter::Accept(CktEvent* event)
{
    return m_id == 0 || m_id == event->GetId();
}
