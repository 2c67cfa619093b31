/*
 * Creates both collections with the event and deletes them with it, so a subscriber that needs the
 * lists after the delivery must copy them rather than keep the pointers.
 */
#include "CktSelectionChangedEvent.h"

#include "CktDataModelObjectCollection.h"
#include "CktEventIds.h"
#include "CktSelectionProperty.h"

IMPLEMENT_RUNTIME_CLASS(CktSelectionChangedEvent, CktEvent)

CktSelectionChangedEvent::CktSelectionChangedEvent(CktSelectionProperty* selection, uint32_t viewIndex)
    : CktEvent(kEventSelectionChanged, selection),
      m_pSelected(new CktDataModelObjectCollection()),
      m_pUnselected(new CktDataModelObjectCollection()),
      m_viewIndex(viewIndex)
{
}

CktSelectionChangedEvent::~CktSelectionChangedEvent()
{
    delete m_pSelected;
    delete m_pUnselected;
}
