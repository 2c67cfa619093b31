/*
 * Stores an id and a borrowed pointer; destroying the event leaves the object alone.
 */
#include "CktEvent.h"

IMPLEMENT_RUNTIME_CLASS(CktEvent, CObject)

CktEvent::CktEvent(uint32_t id, CObject* object) : m_id(id), m_pObject(object)
{
}

CktEvent::~CktEvent() = default;
